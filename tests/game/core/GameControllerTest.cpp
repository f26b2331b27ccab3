/*
 * Checks the long-lived GameController: its start values, its exception reports, the monster
 * colour shift, the lock lists split from server configuration, and its survival across scene
 * loads. The fixture puts one controller into a fresh TestWorld for each test. The array helpers
 * are static and need no controller, though Shuffle draws from the world's seeded random source.
 */
#include "support/TestWorld.h"

#include "core/GameController.h"
#include "core/GameScenes.h"

#include <gtest/gtest.h>

namespace {

class GameControllerTest : public ::testing::Test {
protected:
    // Declared before gc because gc is made inside this world; members are built in this order and
    // destroyed in reverse.
    TestWorld w;
    GameController& gc = w.Add<GameController>("GameController");
};

TEST_F(GameControllerTest, StartsWithItsFreshValues) {
    EXPECT_EQ(gc.nowMap, EnumManager::Maps::NomalStage);
    EXPECT_EQ(gc.enterDungeonLevels, std::vector<int>(7, 0));
    EXPECT_EQ(gc.hotTime, 2);
    EXPECT_FALSE(gc.configData.has_value());
    EXPECT_EQ(GameController::server_url, GameController::buildServerUrl);
    EXPECT_EQ(GameController::Instance(), &gc);
}

TEST_F(GameControllerTest, OnlyTheFirstExceptionOfARunIsReported) {
    // Neither warnings nor errors make a report. The first exception makes one and sets _once,
    // after which the second exception is passed over.
    engine::Debug::LogWarning("a warning");
    engine::Debug::LogError("an error");
    EXPECT_TRUE(gc.unsentReports.empty());
    engine::Debug::LogException("first failure", "stack of the first");
    engine::Debug::LogException("second failure", "stack of the second");
    ASSERT_EQ(gc.unsentReports.size(), 1u);
    // The form is a list of name and value pairs in a fixed order, so the fields are checked by
    // position.
    const auto& form = gc.unsentReports[0];
    ASSERT_EQ(form.size(), 3u);
    EXPECT_EQ(form[0].first, "user_id");
    EXPECT_EQ(form[1].first, "nickname");
    EXPECT_EQ(form[2].first, "log_data");
    EXPECT_NE(form[2].second.find("stack of the first"), std::string::npos);
    EXPECT_TRUE(gc._once);
}

TEST_F(GameControllerTest, ColourShiftSwitchesEveryMonsterMaterial) {
    engine::Material a("m1"), b("m2");
    // The controller holds plain pointers to these local materials, and the test changes them only
    // while both are alive.
    gc.MonsterMaterials = {&a, &b};
    gc.ChangeMonsterColor(1);
    int shift = engine::Shader::PropertyToID("_HsvShift");
    for (auto* m : {&a, &b}) {
        EXPECT_TRUE(m->IsKeywordEnabled("HSV_ON"));
        EXPECT_EQ(m->GetFloat(shift), 287.0f);
        EXPECT_FLOAT_EQ(m->GetFloat(engine::Shader::PropertyToID("_HsvSaturation")), 1.579f);
        EXPECT_FLOAT_EQ(m->GetFloat(engine::Shader::PropertyToID("_HsvBrightness")), 1.0f);
    }
    gc.ChangeMonsterColor(2);
    EXPECT_TRUE(a.IsKeywordEnabled("HSV_ON"));
    gc.ChangeMonsterColor(0);
    EXPECT_FALSE(a.IsKeywordEnabled("HSV_ON"));
    // Switched on again first, or the check after deactivation would pass on a keyword that mode 0
    // had already cleared.
    gc.ChangeMonsterColor(1);
    gc.gameObject().SetActive(false);  // becoming inactive switches it off
    EXPECT_FALSE(b.IsKeywordEnabled("HSV_ON"));
}

TEST_F(GameControllerTest, LockListsSplitAtEveryBarKeepingEmptyPieces) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // The number of pieces is the number of bars plus one: "|x||" has three bars and gives four
    // pieces, three of them empty. Empty text has no bar and so gives one empty piece, not an
    // empty list.
    for (const Case& c : std::vector<Case>{
             {"a|b", {"a", "b"}},
             {"a|", {"a", ""}},
             {"", {""}},
             {"|x||", {"", "x", "", ""}},
             {"clean_asset|offline", {"clean_asset", "offline"}},
         })
        EXPECT_EQ(GameController::SplitLockList(c.text), c.pieces) << c.text;

    ConfigData config;
    config.lock_msg = "점검 중입니다.|두 번째";
    config.menu_lock = "offline|timestore";
    config.store_lock = "";
    gc.SetConfig(config);
    EXPECT_EQ(gc.lockMessages, (std::vector<std::string>{"점검 중입니다.", "두 번째"}));
    EXPECT_EQ(gc.menuLock, (std::vector<std::string>{"offline", "timestore"}));
    // A lock list that is empty on the server arrives as one empty string, so code that asks
    // whether the vector is empty gets false even when nothing is locked.
    EXPECT_EQ(gc.storeLock, std::vector<std::string>{""});
    ASSERT_TRUE(gc.configData);
    // The configuration is kept in its unsplit form beside the split lists.
    EXPECT_EQ(gc.configData->menu_lock, "offline|timestore");
}

TEST(GameControllerArrays, GetObjectCountCopiesTheFirstElements) {
    const std::vector<int> source{1, 2, 3};
    EXPECT_EQ(GameController::GetObjectCount(source, 5), source);
    // The count is a limit, not a demand: 5 out of 3 elements gives all three, and 0 or a negative
    // count gives none.
    EXPECT_EQ(GameController::GetObjectCount(source, 2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(GameController::GetObjectCount(source, 0).empty());
    EXPECT_TRUE(GameController::GetObjectCount(source, -1).empty());
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3}));
}

TEST(GameControllerArrays, ShuffleIsAPermutationDrawnFromTheSeededSource) {
    // Each call builds its own world from the seed, so the random source starts from the same
    // state and equal seeds must give equal orders.
    auto shuffled = [](std::uint64_t seed) {
        TestWorld w(seed);
        std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7};
        GameController::Shuffle(v);
        return v;
    };
    auto a = shuffled(1);
    EXPECT_EQ(a, shuffled(1));
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Fisher-Yates from the end: with n = 2 the only draw is Range(0, 2).
    TestWorld w(77);
    // A second source with the same seed foretells the draw that Shuffle will make, as long as
    // nothing else draws from the world first. A draw of 0 swaps the two elements; a draw of 1
    // swaps the last with itself and leaves the order alone.
    engine::RandomSource copy(77);
    bool swap = copy.Below(2) == 0;
    std::vector<int> two{10, 20};
    GameController::Shuffle(two);
    EXPECT_EQ(two, swap ? (std::vector<int>{20, 10}) : (std::vector<int>{10, 20}));
    // With fewer than two elements there is nothing to swap, and the empty vector must not be
    // indexed.
    std::vector<int> one{5}, none;
    GameController::Shuffle(one);
    GameController::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(GameControllerLifetime, SurvivesSceneLoadsAndIsMadeOnce) {
    TestWorld w;
    GameScenes::Register(w.world());
    w.world().Scenes().LoadScene(GameScenes::StartUp);
    w.Step(2);
    GameController* first = GameController::Instance();
    ASSERT_NE(first, nullptr);
    w.world().Scenes().LoadScene(GameScenes::Battle);
    w.Step();
    // Going back to the scene that was loaded first is where a second controller could appear; the
    // pointer check shows that the first one is still the instance.
    w.world().Scenes().LoadScene(GameScenes::StartUp);
    w.Step();
    EXPECT_EQ(GameController::Instance(), first);
    int count = 0;
    for (const auto* o = w.world().Find("GameController"); o; o = nullptr) ++count;
    EXPECT_EQ(count, 1);
}

}  // namespace
