// The mission panel on the battle interface: rows, claims, claim-all, the totals and their locks.

#include "support/InterfaceWorld.h"

#include "community/MissionManager.h"
#include "core/EventManager.h"
#include "core/GameData.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <string>
#include <vector>

namespace {

// Keeps the mission panel and its manager at hand for the tests. These write counters straight
// into the player record, call the claim methods and then read back the record, the buttons, the
// toasts and the uploads. SetUp finds the panel but leaves opening it to the test, so counters can
// be set before the rows are first drawn.
class MissionPanelTest : public InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        panel = ui->Panel(EnumManager::UI_Panels::MissionPanel);
        ASSERT_NE(panel, nullptr);
        m = panel->GetComponent<MissionManager>();
        ASSERT_NE(m, nullptr);
    }
    static PlayerData& Record() { return DataController::playerData(); }
    // The step gives the newly activated panel a frame to fill its rows.
    void Open() {
        panel->SetActive(true);
        w.Step();
    }
    // Looks at the whole hierarchy, so a button on a closed panel or a hidden tab counts as off,
    // as does a null object.
    static bool On(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    // Which of the three button objects a row shows.
    static std::string Look(const MissionRow& r) {
        // The names are joined instead of returning the first match: two buttons shown at once
        // would give "goget" and fail the comparison.
        std::string out;
        if (On(r.NavButtonObject)) out += "go";
        if (On(r.GetButtonObject)) out += "get";
        if (On(r.CompleteButtonObject)) out += "complete";
        return out;
    }
    std::string HeaderState() {
        std::string out;
        if (On(m->DailyDisable)) out += "disable";
        if (On(m->DailyGetReward)) out += "ready";
        if (On(m->DailyComplete)) out += "complete";
        return out;
    }
    // Brings each daily counter to its goal and claims it, which readies the daily total. The
    // claims pay rubies themselves, so callers take their ruby baseline after this call.
    void ClaimAllDaily() {
        for (std::size_t i = 0; i < 6; ++i) {
            Record().dailyMissionCount[i] = GameData::dailyMission()[i].goal;
            m->DailyMissions[i]->GetRewawrd();
        }
    }
    std::string LastShopLog() {
        // EXPECT and not ASSERT, because a GoogleTest ASSERT cannot be used in a function that
        // returns a value. After a timeout the list may be empty, hence the check before back().
        EXPECT_TRUE(StepUntil([&] { return !RequestsTo("shop_log.php").empty(); }));
        auto logs = RequestsTo("shop_log.php");
        return logs.empty() ? std::string() : logs.back().body;
    }

    engine::GameObject* panel = nullptr;
    MissionManager* m = nullptr;
};

TEST_F(MissionPanelTest, RowsShowProgressAndTheOneButtonOfTheirState) {
    // One row for each state: 400 of 1000 is unfinished, 100 of 100 is claimable, and the last is
    // already claimed.
    Record().dailyMissionCount[1] = 400;
    Record().dailyMissionCount[2] = 100;
    Record().dailyMissionCount[3] = 10;
    Record().isGetDailyMission[3] = true;
    Open();
    const MissionRow& kills = *m->DailyMissions[1];
    EXPECT_EQ(kills.TitleText->text, "몬스터 처치");
    EXPECT_EQ(kills.CountText->text, "400/<color=#503A8A>1000</color>");
    EXPECT_EQ(kills.RewardCountText->text, "1000");
    EXPECT_EQ(kills.RewardImage->sprite, "Gems/Gem/ruby");
    EXPECT_FLOAT_EQ(kills.ProgressBar->maxValue(), 1000);
    EXPECT_FLOAT_EQ(kills.ProgressBar->value(), 400);
    EXPECT_EQ(Look(kills), "go");
    EXPECT_EQ(Look(*m->DailyMissions[2]), "get");
    EXPECT_EQ(Look(*m->DailyMissions[3]), "complete");
    // Kills counted while the panel is open refresh the row and the claim-all.
    EXPECT_TRUE(On(m->DailyGetRewardAll));
    // 400 + 600 lands exactly on the goal of 1000, which must already count as reached.
    EventManager::Instance().DailyMission(1, 600);
    EXPECT_EQ(kills.CountText->text, "1000/<color=#503A8A>1000</color>");
    EXPECT_EQ(Look(kills), "get");
}

TEST_F(MissionPanelTest, ASingleDailyClaimPaysOnceCountsAndSavesWithItsTag) {
    Open();
    // Set after opening and without an event: a claim goes by the record, not by what the row last
    // displayed.
    Record().dailyMissionCount[2] = 100;
    const double ruby = Record().gemData.ruby;
    m->DailyMissions[2]->GetRewawrd();
    m->DailyMissions[2]->GetRewawrd();        // claimed already: nothing
    m->DailyMissions[1]->GetRewawrd();        // below its goal: nothing
    EXPECT_EQ(Record().gemData.ruby, ruby + 1000);
    EXPECT_TRUE(Record().isGetDailyMission[2]);
    EXPECT_EQ(Record().dailyAllMissionCount, 1);
    EXPECT_EQ(m->DailyCountText->text, "1 / 6");
    EXPECT_EQ(Look(*m->DailyMissions[2]), "complete");
    // The save tag ends in the row's index and keeps this spelling; a changed tag would make the
    // wait fail.
    EXPECT_TRUE(StepUntil([&] { return Uploads("daliy_mission_2") == 1; }));
}

TEST_F(MissionPanelTest, ARepeatClaimPaysEveryWholeGoalAndKeepsTheRest) {
    // 2500 holds two whole goals of 1000, so it pays 2 * 500 and keeps 500. 999 pays nothing and
    // loses nothing, and 1000 pays once and leaves zero.
    struct Case {
        int counter;
        double paid;
        int kept;
    } cases[] = {{2500, 1000, 500}, {999, 0, 999}, {1000, 500, 0}};
    Open();
    for (const Case& c : cases) {
        Record().repeatMissionCount[3] = c.counter;     // goal 1000, 500 rubies
        const double ruby = Record().gemData.ruby;
        m->RepeatMissions[3]->GetRewawrd();
        EXPECT_EQ(Record().gemData.ruby, ruby + c.paid) << c.counter;
        EXPECT_EQ(Record().repeatMissionCount[3], c.kept) << c.counter;
    }
    // Three claims but two uploads: the one at 999 pays nothing and saves nothing.
    EXPECT_TRUE(StepUntil([&] { return Uploads("repeat_mission_3") == 2; }));
}

TEST_F(MissionPanelTest, ClaimAllPaysTheClaimableRowsAndSavesOnce) {
    Open();
    // A single completed mission, so the claim-all has exactly one row to pay.
    Record().dailyMissionCount[0] = 1;
    const double ruby = Record().gemData.ruby;
    m->GetDailyRewardAll();
    EXPECT_EQ(Record().gemData.ruby, ruby + 1000);
    EXPECT_EQ(Record().dailyAllMissionCount, 1);
    EXPECT_FALSE(On(m->DailyGetRewardAll));
    EXPECT_TRUE(On(m->DailyNotRewardAll));
    m->GetDailyRewardAll();                   // nothing left: no popup, no save
    EXPECT_TRUE(StepUntil([&] { return Uploads("daliy_mission_all") == 1; }));
    // Thirty more frames give a wrongly sent second upload time to show up; the wait above ends as
    // soon as the first is seen.
    w.Step(30);
    EXPECT_EQ(Uploads("daliy_mission_all"), 1);
}

TEST_F(MissionPanelTest, TheDailyTotalIsTakenOnceAndOnlyWhenEveryMissionIsClaimed) {
    Open();
    // Far more than the bought total costs, so the purchase attempted later cannot fail for lack
    // of dia.
    Record().gemData.dia = 5000;
    m->GetTotalDailyReward();                 // nothing claimed yet
    EXPECT_FALSE(Record().isGetDailyAllMission);
    EXPECT_EQ(HeaderState(), "disable");
    ClaimAllDaily();
    EXPECT_EQ(m->DailyCountText->text, "6 / 6");
    EXPECT_EQ(HeaderState(), "ready");
    // Read after the six claims, whose own rubies would otherwise distort the difference.
    const double ruby = Record().gemData.ruby, dice = Record().gemData.dice;
    m->GetTotalDailyReward();
    EXPECT_EQ(HeaderState(), "complete");
    EXPECT_EQ(Record().gemData.ruby, ruby + 20000);
    EXPECT_EQ(Record().gemData.dice, dice + 20000);
    // Neither a second free total nor a bought one after it.
    m->GetTotalDailyReward();
    // The free and the bought total share one claimed flag, so taking either closes both.
    m->BuyTotalDailyReward();
    EXPECT_EQ(Record().gemData.ruby, ruby + 20000);
    EXPECT_EQ(Record().gemData.dia, 5000);
    EXPECT_TRUE(StepUntil([&] { return Uploads("daliy_mission_total") == 1; }));
    // The free total is not a purchase and leaves no shop log entry.
    EXPECT_TRUE(RequestsTo("shop_log.php").empty());
}

TEST_F(MissionPanelTest, TheBoughtDailyTotalNeedsItsPriceAndLogsWhatItCredits) {
    Open();
    ClaimAllDaily();
    // One below the price of 300. The refusal must leave the flag unset, or the purchase that
    // follows could not succeed.
    Record().gemData.dia = 299;
    m->BuyTotalDailyReward();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"캐시가 부족합니다."});
    EXPECT_FALSE(Record().isGetDailyAllMission);
    Record().gemData.dia = 300;
    const double ruby = Record().gemData.ruby, dice = Record().gemData.dice;
    m->BuyTotalDailyReward();
    EXPECT_EQ(Record().gemData.dia, 0);
    // The bought total credits 200000 of each currency, ten times the free 20000.
    EXPECT_EQ(Record().gemData.ruby, ruby + 200000);
    EXPECT_EQ(Record().gemData.dice, dice + 200000);
    EXPECT_TRUE(Record().isGetDailyAllMission);
    const std::string log = LastShopLog();
    // %2C is the URL-encoded comma: types and counts are two lists matched by position, here ruby
    // with 200000 and dice with 200000. The two limit fields are sent empty.
    EXPECT_NE(log.find("item_idx=100000&use_goods=dia&goods_types=ruby%2Cdice&goods_counts=200000%2C200000&now_count=&limit_count="),
              std::string::npos)
        << log;
    EXPECT_TRUE(StepUntil([&] { return Uploads("buy_daliy_mission_total") == 1; }));
}

TEST_F(MissionPanelTest, TheBoughtWeeklyTotalLogsTheMillionItCredits) {
    Open();
    for (std::size_t i = 0; i < 6; ++i) {
        Record().weeklyMissionCount[i] = GameData::weeklyMission()[i].goal;
        m->WeeklyMissions[i]->GetRewawrd();
    }
    Record().gemData.dia = 3000;
    // The baseline follows the six weekly claims, so the difference is the purchase alone.
    const double ruby = Record().gemData.ruby;
    m->BuyTotalWeeklyReward();
    EXPECT_EQ(Record().gemData.dia, 0);
    EXPECT_EQ(Record().gemData.ruby, ruby + 1000000);
    const std::string log = LastShopLog();
    // The closing & belongs to the search text: without it a longer number beginning with 1000000
    // would match too.
    EXPECT_NE(log.find("item_idx=100001&use_goods=dia&goods_types=ruby%2Cdice&goods_counts=1000000%2C1000000&"),
              std::string::npos)
        << log;
}

TEST_F(MissionPanelTest, ThePurchaseLockStopsOnlyTheBoughtTotals) {
    gc->menuLock = {"buy_mission"};
    gc->lockMessages = {"점검 중입니다."};
    Open();
    ClaimAllDaily();
    // The lock on purchases leaves the single claims alone, so all six still count.
    EXPECT_EQ(Record().dailyAllMissionCount, 6);
    Record().gemData.dia = 300;
    m->BuyTotalDailyReward();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"점검 중입니다."});
    // The lock is checked before payment: the price was available and stays untouched.
    EXPECT_EQ(Record().gemData.dia, 300);
    EXPECT_FALSE(Record().isGetDailyAllMission);
    // The refused purchase did not use up the total, so the free one can still be taken.
    m->GetTotalDailyReward();
    EXPECT_TRUE(Record().isGetDailyAllMission);
}

TEST_F(MissionPanelTest, TheMissionLockStopsClaimsAndClaimAll) {
    gc->menuLock = {"mission"};
    gc->lockMessages = {"점검 중입니다."};
    Open();
    Record().dailyMissionCount[0] = 1;
    Record().repeatMissionCount[2] = 10;
    m->DailyMissions[0]->GetRewawrd();
    // A single daily claim and a repeat claim-all together cover both ways of claiming under the
    // lock.
    m->GetRepeatRewardAll();
    EXPECT_FALSE(Record().isGetDailyMission[0]);
    EXPECT_EQ(Record().repeatMissionCount[2], 10);
    // One toast for each refused call. The extra parentheses keep the macro from splitting the
    // list at its comma.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"점검 중입니다.", "점검 중입니다."}));
}

TEST_F(MissionPanelTest, TabsShowOnePageAndTheLastTabReturnsOnReopening) {
    Open();
    ASSERT_TRUE(Press("MissionTab2"));
    w.Step();
    EXPECT_FALSE(On(m->Panels[0]));
    EXPECT_TRUE(On(m->Panels[2]));
    // Closing and reopening is the point here: the chosen tab has to outlive the panel being
    // switched off.
    panel->SetActive(false);
    w.Step();
    Open();
    EXPECT_EQ(m->index, 2);
    EXPECT_TRUE(On(m->Panels[2]));
    EXPECT_FALSE(On(m->Panels[1]));
}

}  // namespace

// The equipment-summon repeat mission again on the summon screen, under its own lock.
class SummonScreenMission : public InterfaceWorld {
protected:
    static PlayerData& Record() { return DataController::playerData(); }
    // Opens the shop and fetches the row. Counters set beforehand are shown as soon as it appears,
    // so tests write the record first. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void OpenSummon() {
        ASSERT_TRUE(Press("Shop"));
        w.Step();
        row = Get("GatchaMission1").GetComponent<GatchaMission>();
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->gameObject().activeInHierarchy());
    }
    GatchaMission* row = nullptr;
};

TEST_F(SummonScreenMission, TheRowFollowsSummonsAndPaysEveryWholeGoal) {
    // One summon short of the goal, so the row still shows the navigation button.
    Record().repeatMissionCount[1] = 499;   // goal 500, 500 rubies
    OpenSummon();
    EXPECT_EQ(row->TitleText->text, "장비 소환");
    EXPECT_EQ(row->CountText->text, "499/<color=#503A8A>500</color>");
    EXPECT_TRUE(row->NavButtonObject->activeSelf());
    // 499 + 1001 = 1500, which is three whole goals: the claim pays 3 * 500 rubies and leaves
    // zero.
    EventManager::Instance().RepeatMission(1, 1001);
    EXPECT_EQ(row->CountText->text, "1500/<color=#503A8A>500</color>");
    EXPECT_TRUE(row->GetButtonObject->activeSelf());
    const double ruby = Record().gemData.ruby;
    // Pressing the button instead of calling the method also checks that the button is wired to
    // the claim.
    ASSERT_TRUE(row->GetButtonObject->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(Record().gemData.ruby, ruby + 1500);
    EXPECT_EQ(Record().repeatMissionCount[1], 0);
    EXPECT_TRUE(row->NavButtonObject->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return Uploads("repeat_mission_1") == 1; }));
}

TEST_F(SummonScreenMission, ItsOwnLockStopsItWhileThePanelsRowsStillPay) {
    gc->menuLock = {"gatcha_mission"};
    gc->lockMessages = {"점검 중입니다."};
    Record().repeatMissionCount[1] = 500;
    OpenSummon();
    ASSERT_TRUE(row->GetButtonObject->GetComponent<engine::Button>()->Press());
    // The refused claim keeps the counter, so the reward can still be collected elsewhere.
    EXPECT_EQ(Record().repeatMissionCount[1], 500);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"점검 중입니다."});
    // Both rows work on the same counter, repeat mission 1. The mission panel's row is not covered
    // by this lock, so it pays and resets what the summon screen refused.
    ui->Panel(EnumManager::UI_Panels::MissionPanel)->GetComponent<MissionManager>()->RepeatMissions[1]->GetRewawrd();
    EXPECT_EQ(Record().repeatMissionCount[1], 0);
}
