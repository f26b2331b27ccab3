// The offline reward inside the battle: what a time away pays, its popup, the popup's button,
// and the locks.

#include "support/BattleWorldFixture.h"

#include "community/OfflineManager.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "startup/RewardManager.h"

#include "engine/Random.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

// Searches depth first and returns the first object with that name; the root's own name is not
// compared. A missing name throws with the name in the message, so callers can use the reference
// without a null check.
engine::GameObject& Under(engine::GameObject& root, const std::string& name) {
    // The lambda calls itself, which needs a named std::function captured by reference.
    std::function<engine::GameObject*(engine::GameObject&)> find = [&](engine::GameObject& at) -> engine::GameObject* {
        for (auto* child : at.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (auto* found = find(child->gameObject())) return found;
        }
        return nullptr;
    };
    engine::GameObject* found = find(root);
    if (!found) throw std::runtime_error("no " + name);
    return *found;
}

std::string Text(engine::Text* t) { return t ? t->text : "<none>"; }

}  // namespace

// At the first stage 300 s give 600 kills, two a second. The kill count then scales everything
// checked here: the collection entry, the gold and the experience.
TEST(OfflineManager, FiveMinutesAtTheFirstStageCountSixHundredKillsAndShowThePopup) {
    BattleWorldFixture f({.server = true});
    f.Enter();
    OfflineManager& offline = *OfflineManager::Instance();
    ASSERT_NE(offline.Panel, nullptr);
    // Both values are copied before the call because SetRewardInfo credits the record itself,
    // without waiting for the popup's button.
    const std::vector<int> collections = f.record().monsterCollections;
    const BigValue gold = f.record().gemData.gold;
    ASSERT_TRUE(offline.SetRewardInfo(300));
    const int monster = f.map().monsterIndex;
    // monsterIndex counts from 1 and the collection vector from 0, hence the minus one.
    EXPECT_EQ(f.record().monsterCollections[static_cast<std::size_t>(monster - 1)],
              collections[static_cast<std::size_t>(monster - 1)] + 600);
    // The factor is the float 0.7f widened to double, which is not the same number as the double
    // 0.7; writing 0.7 here would move the expected value by more than EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(offline.goldCount, DataController::GetMonsterDropGold(0) * static_cast<double>(0.7f) * 600);
    EXPECT_DOUBLE_EQ(offline.getExp, DataController::GetMonsterExp(0) * 600.0);
    EXPECT_GT(f.record().gemData.gold, gold);
    EXPECT_TRUE(offline.Panel->activeSelf());
    EXPECT_EQ(Text(offline.OfflineTimeText), "00h 05m 00s");
    // goldCount is kept without the player's gold ratio; the ratio is applied for the label, so
    // the expected text multiplies it in.
    EXPECT_EQ(Text(offline.GoldText), DataController::FormatNumberTwo(offline.goldCount * DataController::Instance()->goldCountRatio, false));
    // No seed is set here, so the test doesn't fix a ruby amount but ties the cell's visibility to
    // whatever was counted.
    EXPECT_EQ(offline.RubyItem->activeSelf(), offline.rubyCount >= 1);
    EXPECT_FALSE(offline.MonsterSoulItem->activeSelf());   // no soul below stage 500
    EXPECT_EQ(OfflineManager::lastSeconds, 300);
    const auto tags = f.UploadTags();
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "offline : 300"), 1);
}

// 3 * 86400 = 259,200 s are cut to 86,400 before anything is computed: the label reads 24 hours,
// the experience is for 86,400 * 2 = 172,800 kills, and the uploaded tag carries the cut value
// too.
TEST(OfflineManager, ThreeDaysAwayCountAsOneDay) {
    BattleWorldFixture f({.server = true});
    f.Enter();
    OfflineManager& offline = *OfflineManager::Instance();
    ASSERT_TRUE(offline.SetRewardInfo(3 * 86400));
    EXPECT_EQ(Text(offline.OfflineTimeText), "24h 00m 00s");
    EXPECT_DOUBLE_EQ(offline.getExp, DataController::GetMonsterExp(0) * 86400.0 * 2);
    const auto tags = f.UploadTags();
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "offline : 86400"), 1);
}

TEST(OfflineManager, OnlyAKindWithPiecesEarnedBecomesOwned) {
    // Stage 150: pieces of index 1 at 1 % a hundred kills; 20 s are 80 kills, no draw at all.
    BattleWorldFixture f;
    // The stage is written to the record before Enter, so the battle starts with it.
    f.record().maxStageIndex = 150;
    f.Enter();
    OfflineManager& offline = *OfflineManager::Instance();
    // Guards the test's own premise: if stage 150 gave another index, the checks on entry 1 below
    // would pass without proving anything.
    ASSERT_EQ(DataController::GetEquipNum(150), 1);
    ASSERT_TRUE(offline.SetRewardInfo(20));
    // All three kinds are checked, since a time away that earns no piece must neither mark the
    // entry as owned nor change its count.
    for (const auto* ladder : {&f.record().HatDatas, &f.record().GloveDatas, &f.record().RobeDatas}) {
        EXPECT_FALSE((*ladder)[1].isOwn);
        EXPECT_EQ((*ladder)[1].itemCount, 0);
    }
    for (auto* cell : offline.EquipItems) EXPECT_FALSE(cell->activeSelf());
}

// With about 52 pieces expected of each kind, a draw of none is practically impossible, so the
// test can demand more than zero without a seed. Exact amounts are pinned in the seeded test
// below.
TEST(OfflineManager, ADayAtStageSixHundredPaysPiecesSoulAndShowsTheirCells) {
    BattleWorldFixture f;
    f.record().maxStageIndex = 600;
    f.Enter();
    OfflineManager& offline = *OfflineManager::Instance();
    const BigValue soul = f.record().soulExp;
    ASSERT_TRUE(offline.SetRewardInfo(86400));   // 518,400 kills, 5,184 piece draws at 1 %
    const int e = DataController::GetEquipNum(600);
    ASSERT_EQ(e, 4);
    // The drawn counts are read back from the manager and used as the expected values for the
    // record and the labels, which keeps the test independent of the random sequence.
    const std::array<int, 3> counts{offline.getHatCount, offline.getGloveCount, offline.getRobeCount};
    const std::array<std::vector<EquipData>*, 3> ladders{&f.record().HatDatas, &f.record().GloveDatas, &f.record().RobeDatas};
    const std::array<const char*, 3> pictures{"UI/Equip/Hat/1", "UI/Equip/Glove/1", "UI/Equip/Robe/1"};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_GT(counts[i], 0);
        EXPECT_TRUE((*ladders[i])[4].isOwn);
        // Equality with the drawn count also means that entry 4 started at zero pieces and was
        // credited once.
        EXPECT_EQ((*ladders[i])[4].itemCount, counts[i]);
        EXPECT_TRUE(offline.EquipItems[i]->activeSelf());
        EXPECT_EQ(Text(offline.EquipCountText[i]), std::to_string(counts[i]));
        EXPECT_EQ(Text(offline.GradeText[i]), "일반");
        EXPECT_EQ(offline.BackgroundImage[i]->sprite, "UI/Equip/GradePanel/일반");
        EXPECT_EQ(offline.BackgroundEdge[i]->sprite, "UI/Equip/GradePanel/일반_frame");
        // The picture number is not the ladder index: entry 4 is shown with picture 1 of its kind.
        EXPECT_EQ(offline.EquipImage[i]->sprite, pictures[i]);
    }
    // e = 4: one star of each kind (e mod 4 is 0).
    for (const auto* stars : {&offline.HatStars, &offline.GloveStars, &offline.RobeStars}) {
        EXPECT_TRUE((*stars)[0]->activeSelf());
        EXPECT_FALSE((*stars)[1]->activeSelf());
    }
    EXPECT_TRUE(offline.MonsterSoulItem->activeSelf());
    // The soul is added to what the record already held, so the expected value is the earlier
    // soulExp plus this reward's amount.
    EXPECT_EQ(f.record().soulExp, soul + offline.getMonsterSoul);
}

TEST(OfflineManager, TheDrawsOfASeededTimeAwayPayExactlyTheSameAmounts) {
    // Pinned from seeded runs: the soul is a running big-number sum whose last digits depend on
    // adding hit by hit (it crosses powers of ten at stage 1234), so any shortcut shows here.
    struct Case {
        int stage, seconds;
        std::uint64_t seed;
        int stone, dice, ruby, coin, hats, gloves, robes;
        // The mantissas are written as hexadecimal floats because they are compared bit for bit; a
        // rounded decimal could hide a change in the last digits.
        double soulMantissa;
        std::int64_t soulExponent;
    };
    const Case cases[] = {
        {500, 3600, 7, 7350, 2712, 4387, 1516, 6, 3, 9, 0x1.80346dc5d63abp+1, 5},
        {600, 86400, 11, 209800, 72632, 103130, 39053, 55, 51, 49, 0x1.34f5ee18cc876p+3, 6},
        {1234, 40000, 23, 172512, 62036, 47914, 17916, 35, 30, 39, 0x1.bf4be2a3bbe16p+0, 7},
    };
    BattleWorldFixture f;
    f.Enter();
    OfflineManager& offline = *OfflineManager::Instance();
    // All cases share one world, so the record keeps growing from case to case. The expected
    // numbers are therefore those of the manager's per-call counters, not of the record.
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + ", " + std::to_string(c.seconds) + " s");
        f.record().maxStageIndex = c.stage;
        // The seed is set directly before the call. Anything drawing from engine::Random in
        // between would shift the sequence and change every pinned number after it. For the same
        // reason, reordering the draws inside SetRewardInfo breaks this test even when the odds
        // stay the same.
        engine::Random::InitState(c.seed);
        ASSERT_TRUE(offline.SetRewardInfo(c.seconds));
        EXPECT_EQ(offline.stoneCount, c.stone);
        EXPECT_EQ(offline.diceCount, c.dice);
        EXPECT_EQ(offline.rubyCount, c.ruby);
        EXPECT_EQ(offline.costumeCoinCount, c.coin);
        EXPECT_EQ(offline.getHatCount, c.hats);
        EXPECT_EQ(offline.getGloveCount, c.gloves);
        EXPECT_EQ(offline.getRobeCount, c.robes);
        EXPECT_EQ(offline.getMonsterSoul.mantissa(), c.soulMantissa);
        EXPECT_EQ(offline.getMonsterSoul.exponent(), c.soulExponent);
    }
}

// The reward is already in the record when the popup opens; the button merely hands a list of it
// to the reward popup. Crediting there as well would pay everything twice.
TEST(OfflineManager, ThePopupsButtonListsTheRewardAndCreditsNothingMore) {
    BattleWorldFixture f({.server = true});
    f.record().maxStageIndex = 600;
    f.Enter();
    OfflineManager& offline = *OfflineManager::Instance();
    ASSERT_TRUE(offline.SetRewardInfo(3600));
    f.UploadTags();
    // These copies are taken after SetRewardInfo and before the press, so they include the reward
    // and any later difference would be a second credit.
    const GemData gems = f.record().gemData;
    const auto hats = f.record().HatDatas;
    ASSERT_TRUE(Under(*offline.Panel, "GetItemButton").GetComponent<engine::Button>()->Press());
    f.Step();
    EXPECT_FALSE(offline.Panel->activeSelf());
    RewardManager& rewards = *RewardManager::Instance();
    ASSERT_TRUE(rewards.RewardPopup->activeSelf());
    const auto& list = rewards.RewardItemDatas;
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0].gemType, "gold");
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const RewardItemData& d) { return d.gemType == "exp"; }));
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const RewardItemData& d) { return d.gemType == "monsterSoul"; }));
    // The popup must build one cell per list entry.
    EXPECT_EQ(rewards.RewardItems.size(), list.size());
    rewards.CloseButton();
    f.Step();
    EXPECT_EQ(f.record().gemData.gold, gems.gold);
    EXPECT_EQ(f.record().gemData.ruby, gems.ruby);
    // Entry 4 is the one that stage 600 pays pieces into, so a double credit of hats would show
    // here.
    EXPECT_EQ(f.record().HatDatas[4].itemCount, hats[4].itemCount);
    const auto tags = f.UploadTags();
    // Listing the reward must not send an upload of its own under this tag.
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "offline_reward"), 0);
}

TEST(OfflineManager, KillsGoToTheCollectionEntryOfTheCurrentMapsMonsterUnlessItIsLocked) {
    BattleWorldFixture f;
    // Stage 25 is both the current and the highest stage, so the map's monster and the kill rate
    // come from the same stage.
    f.record().nomalStageIndex = f.record().maxStageIndex = 25;
    f.Enter();
    OfflineManager& offline = *OfflineManager::Instance();
    ASSERT_EQ(f.map().monsterIndex, 3);
    // The whole vector is compared, not just one entry, so kills credited to a wrong monster fail
    // the test too. Monster 3 is entry 2.
    std::vector<int> expected = f.record().monsterCollections;
    expected[2] += 400 * OfflineManager::KillsPerSecond(25);
    offline.SetRewardInfo(400);
    EXPECT_EQ(f.record().monsterCollections, expected);

    // This lock covers only the collection. The second call must leave the vector as the first
    // call left it and still return true.
    f.game->menuLock = {"collection"};
    const BigValue gold = f.record().gemData.gold;
    ASSERT_TRUE(offline.SetRewardInfo(400));
    EXPECT_EQ(f.record().monsterCollections, expected);
    EXPECT_GT(f.record().gemData.gold, gold);   // the rest is still paid
}

TEST(OfflineManager, ALockedRewardToastsTheFirstLockMessageAndCreditsNothing) {
    BattleWorldFixture f;
    f.Enter();
    OfflineManager& offline = *OfflineManager::Instance();
    f.game->menuLock = {"offline"};
    // Two messages are set so that showing the first one can be told apart from showing the last
    // or both.
    f.game->lockMessages = {"점검 중입니다.", "다른 안내"};
    const std::vector<int> before = f.record().monsterCollections;
    const BigValue gold = f.record().gemData.gold;
    EXPECT_FALSE(offline.SetRewardInfo(600));
    // The toast is looked for after a step, not straight after the refused call.
    f.Step();
    NotificationManager& toasts = *NotificationManager::Instance();
    EXPECT_EQ(toasts.noti_string, "점검 중입니다.");
    ASSERT_NE(toasts.Content, nullptr);
    int shown = 0;
    // Each activeSelf adds 0 or 1, so inactive children of the toast list don't count.
    for (auto* toast : toasts.Content->transform().children()) shown += toast->gameObject().activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f.record().monsterCollections, before);
    EXPECT_EQ(f.record().gemData.gold, gold);
    EXPECT_FALSE(offline.Panel->activeSelf());
}

TEST(OfflineManager, ThePopupIsDrawn) {
    BattleWorldFixture f;
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.record().maxStageIndex = 600;
    f.Enter();
    // 5400 s is an hour and a half; at stage 600 the popup can also show its soul cell, which
    // stays hidden below stage 500.
    ASSERT_TRUE(OfflineManager::Instance()->SetRewardInfo(5400));
    f.Step(2);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    // An empty SCREENSHOT_DIR counts as unset, and the picture then goes to the world's data
    // folder.
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / "offline_popup.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}
