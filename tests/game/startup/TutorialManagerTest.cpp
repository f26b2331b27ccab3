/*
 * Checks the guide missions: which reports count, when a mission is complete, how claims advance
 * the record, and which menus stay locked. A test shapes the tables and the player record, calls
 * Build and then reports progress or claims. tutorialIndex picks one of two tables and
 * tutorialLevel is the zero-based row in it, so row 96 carries mission number 97. After a direct
 * change to the record, GetTutorialData or UpdateUI has to run before isComplete is read.
 */
#include "GuideFixture.h"

#include "battle/MapController.h"
#include "core/ConfigData.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "server/Server.h"

#include "engine/World.h"

#include <chrono>
#include <thread>

namespace {

// Counts how often an event fires. Events hold a pointer to it, so it must be removed with the
// same object and method before it goes out of scope.
struct Heard {
    int times = 0;
    void Hit() { ++times; }
};

// A stage row is complete once the best stage reaches `goal`; the counter plays no part in it.
TutorialObj StageRow(int index, int goal, std::string reward = "ruby", int count = 100) {
    TutorialObj row;
    row.index = index;
    row.info = "스테이지 {0} 돌파";
    row.type = "stage";
    row.goal = goal;
    row.goodsType = std::move(reward);
    row.goodsCount = count;
    row.path = "none";
    return row;
}

}  // namespace

class TutorialManagerTest : public GuideFixture {
protected:
    // Table 0 of `rows` stage missions numbered from 1; row r has goal r + 1.
    void StageTable(int rows) {
        sheets.tutorial.clear();
        // Even r pays ruby and odd r pays dia, 10 each, so sums per currency are easy to predict.
        for (int r = 0; r < rows; ++r) sheets.tutorial.push_back(StageRow(r + 1, r + 1, r % 2 ? "dia" : "ruby", 10));
    }
};

TEST_F(TutorialManagerTest, OnlyTheCurrentMissionsTypeCounts) {
    Build();
    // The steps below rest on the types of rows 0 and 2 in the fixture's table, so they are
    // asserted first.
    ASSERT_EQ(sheets.tutorial[0].type, "stage");
    guide->CheckCount("monsterKill", 5);
    EXPECT_EQ(record().tutorialCount, 0);
    EXPECT_FALSE(guide->isComplete);

    ASSERT_EQ(sheets.tutorial[2].type, "monsterKill");
    record().tutorialLevel = 2;
    // The level was changed behind the guide's back; this makes it take up row 2.
    guide->GetTutorialData();
    guide->CheckCount("monsterKill", 5);
    EXPECT_EQ(record().tutorialCount, 5);
    EXPECT_EQ(guide->GetMissionCount(), 5);
}

TEST_F(TutorialManagerTest, RecordReadTypesIgnoreTheCounter) {
    sheets.tutorial = {StageRow(1, 1)};
    // The number in the type is the skill's index: the mission reads SkillDatas[2].isOwn, so the 7
    // in the counter is ignored and the count is 0 or 1.
    sheets.tutorial[0].type = "get_skill_2";
    Build();
    record().tutorialCount = 7;
    EXPECT_EQ(guide->GetMissionCount(), 0);
    record().SkillDatas[2].isOwn = true;
    // Owning the skill sends no report, so completeness is judged anew here.
    guide->UpdateUI();
    EXPECT_EQ(guide->GetMissionCount(), 1);
    EXPECT_TRUE(guide->isComplete);
}

TEST_F(TutorialManagerTest, TheFastStageStepGivesUpTheBossOrSwitchesAutoBossOff) {
    struct Case {
        int table;
        int level;   // the row claimed; the new level is one more
        bool bossUp;
    };
    for (Case c : {Case{1, 92, true}, Case{1, 92, false}, Case{0, 94, true}, Case{0, 94, false}}) {
        // A world of its own for each case, so that no record or event state carries over.
        TestWorld tw;
        GameData::Tables tables = sheets;
        // Both tables get a complete stage row at the same level, with goal 1 against best stage
        // 10; tutorialIndex decides which one is used.
        tables.newTutorial[static_cast<std::size_t>(c.level)].type = "stage";
        tables.newTutorial[static_cast<std::size_t>(c.level)].goal = 1;
        tables.tutorial[static_cast<std::size_t>(c.level)] = StageRow(95, 1);
        auto& gc = tw.Add<GameController>("GameController");
        auto& data = tw.Add<DataController>("DataController");
        ASSERT_FALSE(data.BuildLookupTables(tables));
        tw.Add<NotificationManager>("NotificationManager");
        tw.Add<RewardManager>("RewardManager");
        tw.Add<MapController>("MapController");
        PlayerData& pd = DataController::playerData();
        pd.tutorialIndex = c.table;
        pd.tutorialLevel = c.level;
        pd.maxStageIndex = 10;
        pd.isAutoBoss = true;
        gc.isBossMonsterSpawn = c.bossUp;
        // Added last, because it judges the mission as it starts: isComplete is checked below
        // without a further call.
        auto& tm = tw.Add<TutorialManager>("TutorialManager", &tables);
        Heard pushed, autoBoss;
        EventManager::PushBossMonsterEvent.Add(&pushed, &Heard::Hit);
        EventManager::ChangeAutoBossEvent.Add(&autoBoss, &Heard::Hit);
        ASSERT_TRUE(tm.isComplete);
        tm.MissionComplete();
        // Both listeners live on this iteration's stack, so they must go before it ends.
        EventManager::PushBossMonsterEvent.Remove(&pushed, &Heard::Hit);
        EventManager::ChangeAutoBossEvent.Remove(&autoBoss, &Heard::Hit);
        EXPECT_EQ(pd.tutorialLevel, c.level + 1);
        // The push event fires just when a boss is up, but auto-boss goes off in both cases.
        EXPECT_EQ(pushed.times, c.bossUp ? 1 : 0) << c.table << c.bossUp;
        EXPECT_EQ(autoBoss.times, 1);   // giving up the boss also switches auto-boss off
        EXPECT_FALSE(pd.isAutoBoss);
    }
}

TEST_F(TutorialManagerTest, ClaimsTakeOneRowUpToIndex96AndWhenFastMissionIsLocked) {
    // The claim's save goes through the clock to the game server, which keeps its tag.
    gameserver::Server server;
    server.Start();
    server.PutAccount("tester01", "테스터", "device01");
    GameController::server_url = server.baseUrl();
    DataController::set_user_id("tester01");
    DataController::set_inside_id("device01");
    w.Add<WebRequestManager>("WebRequestManager");
    w.Add<TimeManager>("TimeManager");
    // Steps the world until the server holds n uploads or five seconds of real time have passed,
    // since the server answers on real time and not on game frames. It wants exactly n, so a
    // surplus upload seen here fails as well.
    auto uploadedAs = [&](std::size_t n, const std::string& tag) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.UploadTags().size() < n && std::chrono::steady_clock::now() < limit) {
            w.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        auto tags = server.UploadTags();
        return tags.size() == n && tags.back() == tag;
    };
    std::size_t uploads = 0;
    struct Case {
        int level;
        bool fastLocked;
        int expectLevel;
        const char* tag;
    };
    // Level 95 is mission 96 and moves on by one row. Level 96 is mission 97, where the batch
    // starts: all rows to the table's end are claimed, giving level 100. With fast_mission locked,
    // the same level takes one row and ends at 97.
    for (Case c : {Case{95, false, 96, "tutorial_reward"}, Case{96, false, 100, "tutorial_reward_all"},
                   Case{96, true, 97, "tutorial_reward"}}) {
        StageTable(100);
        game->menuLock = c.fastLocked ? std::vector<std::string>{"fast_mission"} : std::vector<std::string>{};
        record().tutorialLevel = c.level;
        // Far beyond the highest goal of 100, so the stage never limits a claim here.
        record().maxStageIndex = 1000;
        // Built in the first round and kept; later rounds refill the same table and rely on
        // GetTutorialData to read it again.
        if (!guide) Build();
        guide->GetTutorialData();
        ASSERT_TRUE(guide->isComplete);
        guide->MissionComplete();
        EXPECT_EQ(record().tutorialLevel, c.expectLevel) << c.level << c.fastLocked;
        // A batch is saved by one upload, just like a single claim.
        EXPECT_TRUE(uploadedAs(++uploads, c.tag)) << c.tag;
        EXPECT_EQ(record().tutorialCount, 0);
    }
}

TEST_F(TutorialManagerTest, BatchClaimStopsAtAHundredRows) {
    StageTable(400);
    // Rows from index 97 on: 150 claimable at best stage 246, then a goal beyond it.
    record().tutorialLevel = 96;
    // Goals are r + 1, so rows 96 to 245 are within reach of stage 246. The cap of 100 rows stops
    // the claim at level 196.
    record().maxStageIndex = 246;
    Build();
    ASSERT_EQ(sheets.tutorial[96].index, 97);
    guide->MissionComplete();
    EXPECT_EQ(record().tutorialLevel, 196);
    EXPECT_EQ(toast(), "가이드 미션 97 ~ 196 단계를 일괄 수령했습니다.");
    ASSERT_EQ(rewards->RewardItemDatas.size(), 2u);
    EXPECT_EQ(rewards->RewardItemDatas[0].gemType, "ruby");   // row 96 is even: its key comes first
    // Rows 96 to 195 hold 50 even and 50 odd ones, at 10 apiece. Rewards of one currency are
    // merged into one entry.
    EXPECT_EQ(rewards->RewardItemDatas[0].count, 500);
    EXPECT_EQ(rewards->RewardItemDatas[1].gemType, "dia");
    EXPECT_EQ(rewards->RewardItemDatas[1].count, 500);

    // The next claim takes what is left below the best stage.
    guide->MissionComplete();
    // The 50 rows from 196 to 245 remain; row 246 asks for stage 247 and stops the batch.
    EXPECT_EQ(record().tutorialLevel, 246);
    EXPECT_EQ(toast(), "가이드 미션 197 ~ 246 단계를 일괄 수령했습니다.");
}

TEST_F(TutorialManagerTest, BatchClaimJudgesFollowingRowsOnTheStageAlone) {
    StageTable(100);
    // This row would not be complete by its own type. Inside a batch its goal of 98 is compared
    // with best stage 99, so it is taken too. Row 99 asks for 100 and ends the batch at level 99.
    sheets.tutorial[97].type = "ability_atk";
    record().tutorialLevel = 96;
    record().maxStageIndex = 99;
    Build();
    guide->MissionComplete();
    EXPECT_EQ(record().tutorialLevel, 99);
    EXPECT_EQ(toast(), "가이드 미션 97 ~ 99 단계를 일괄 수령했습니다.");
}

TEST_F(TutorialManagerTest, TheLastClaimHidesTheBarAndLaterReportsAreIgnored) {
    StageTable(2);
    auto& bar = engine::GameObject::Create("TutorialPanel");
    record().tutorialLevel = 1;
    record().maxStageIndex = 5;
    Build();
    guide->TutorialPanel = &bar;
    // The bar was attached after Build, so a refresh is needed for the guide to show it.
    guide->GetTutorialData();
    EXPECT_TRUE(bar.activeSelf());
    guide->MissionComplete();
    // Level 2 equals the table's size: there is no current row any more, and the report and claim
    // below must cope with that.
    EXPECT_EQ(record().tutorialLevel, 2);
    EXPECT_FALSE(bar.activeSelf());
    guide->CheckCount("stage", 1);
    guide->MissionComplete();
    EXPECT_EQ(record().tutorialLevel, 2);
    EXPECT_EQ(record().tutorialCount, 0);
}

// Level 0 is not complete in the second table, so the claim must not advance the record.
TEST_F(TutorialManagerTest, UnmetClaimsOnTheSecondTableOnlyRefreshTheBar) {
    record().tutorialIndex = 1;
    Build();
    ASSERT_FALSE(guide->isComplete);
    guide->MissionComplete();
    EXPECT_EQ(record().tutorialLevel, 0);
}

TEST_F(TutorialManagerTest, MenuLocksAndLockIconsFollowTheGuideExceptInTheTestBuild) {
    Build();
    std::vector<engine::GameObject*> icons;
    // One icon for each rule, in the same order, as icon i shows the lock of menu i.
    for (std::size_t i = 0; i < guide->unlockMenuInfos.size(); ++i)
        icons.push_back(&engine::GameObject::Create("LockIcon" + std::to_string(i)));
    guide->MenuLockIcons = icons;
    guide->UpdateUI();
    // Menu rule 2 (skill) has value 4: locked at guide level 0.
    EXPECT_TRUE(icons[2]->activeSelf());
    EXPECT_FALSE(icons[1]->activeSelf());
    // True means locked, and the call also shows the toast that names the needed mission.
    EXPECT_TRUE(guide->CheckLockMenu(2));
    EXPECT_EQ(toast(), "가이드 미션 4 이상 달성 시 잠금 해제");
    EXPECT_FALSE(guide->CheckLockMenu(1));
    // An index past the rules counts as unlocked instead of reading outside the list.
    EXPECT_FALSE(guide->CheckLockMenu(99));   // no rule there

    DataController::test_version = GameController::appVersion;   // start-up copies it from the configuration
    // Emptied so that the check below can tell that the lifted locks bring up no toast.
    ClearToast();
    guide->UpdateUI();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_FALSE(icons[i]->activeSelf()) << i;
        EXPECT_FALSE(guide->CheckLockMenu(static_cast<int>(i))) << i;
    }
    EXPECT_EQ(toast(), "");
    // A static value that would otherwise unlock the menus in later tests of the same run.
    DataController::test_version.clear();
}

TEST_F(TutorialManagerTest, RewardListShowsEverySlotItCanAndNoMore) {
    record().tutorialIndex = 1;
    NewTutorialObj row;
    row.index = 1;
    row.type = "stage";
    row.goal = 3;
    row.goodsType = {"ruby", "dia", "gold"};
    row.goodsCount = {10, 20, 30000};
    row.path2 = "첫 보상";
    sheets.newTutorial = {row};
    Build();
    // Created inactive, so that its being active later shows that the call opened it.
    auto& panel = engine::GameObject::Create("RewardPanel", nullptr, false);
    auto& title = engine::GameObject::Create("Title").AddComponent<engine::Text>();
    auto& sub = engine::GameObject::Create("Sub").AddComponent<engine::Text>();
    guide->RewardPanel = &panel;
    guide->PanelTitleText = &title;
    guide->PanelSubText = &sub;
    // Two slots for three rewards: the list must stop at the last slot, which shows the second
    // reward, 20 dia, and drop the third.
    for (int i = 0; i < 2; ++i) {
        auto& slot = engine::GameObject::Create("Slot").AddComponent<DungeonRewardItem>();
        slot.CountText = &engine::GameObject::Create("Count", &slot.gameObject()).AddComponent<engine::Text>();
        guide->Items.push_back(&slot);
    }
    guide->OpenRewardPanel();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(title.text, "가이드 미션 1");
    EXPECT_EQ(sub.text, "[ 첫 보상 ]");
    EXPECT_EQ(guide->Items[1]->CountText->text, "20");
    EXPECT_TRUE(guide->Items[1]->gameObject().activeSelf());
}

TEST_F(TutorialManagerTest, ReportsOfTheStageAndTheMenusReachTheGuide) {
    sheets.tutorial = {StageRow(1, 3)};
    sheets.tutorial[0].type = "check_guild";
    sheets.tutorial[0].goal = 1;
    Build();
    guide->CheckCount("check_guild", 1);
    EXPECT_EQ(record().tutorialCount, 1);
    EXPECT_TRUE(guide->isComplete);
    // The guide reads the table in place, so the new type counts without another Build. The
    // counter goes on from 1, and 2 more make 3, past the goal of 1.
    sheets.tutorial[0].type = "fast_stage";
    guide->CheckCount("fast_stage", 2);
    EXPECT_EQ(record().tutorialCount, 3);
}
