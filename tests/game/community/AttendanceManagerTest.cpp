// The 30-day attendance board on the battle interface, moved on by the clock's new-day step.

#include "support/InterfaceWorld.h"

#include "community/AttendanceManager.h"
#include "core/TimeManager.h"

#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace {

// Fixture on the shared interface world. The pointers it keeps belong to that world's scene. A
// failed fatal assertion in SetUp keeps the test body from running, so the tests use both pointers
// without checking again.
class AttendanceBoardTest : public InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        panel = ui->AttendancePanel;
        ASSERT_NE(panel, nullptr);
        board = panel->GetComponent<AttendanceManager>();
        ASSERT_NE(board, nullptr);
        // Look and the tests index Items by day with no bounds check, so the size is pinned here.
        ASSERT_EQ(board->Items.size(), 30u);
    }
    static PlayerData& Record() { return DataController::playerData(); }
    void Open() {
        panel->SetActive(true);
        w.Step();
    }
    static void NewDay() { TimeManager::Instance()->Attendance(); }
    static bool On(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    // Completion is asked first, so a cell with both parts on reads as "complete". The parts are
    // judged by activeInHierarchy, so a closed board gives "none" for every day; call Open before
    // this.
    std::string Look(int day) {
        const AttendanceItem& c = *board->Items[static_cast<std::size_t>(day)];
        return On(c.CompletePanel) ? "complete" : On(c.FocusPanel) ? "focus" : "none";
    }
    bool Tap(int day) { return Press("AttendanceItem" + std::to_string(day)); }

    engine::GameObject* panel = nullptr;
    AttendanceManager* board = nullptr;
};

TEST_F(AttendanceBoardTest, CellsShowTheirDayAndEveryFifthDayItsOwnLook) {
    Open();
    // Index 4 is day 5, the first multiple of five: days count from 0 in the list and from 1 in
    // the text.
    const AttendanceItem& fifth = *board->Items[4];
    EXPECT_EQ(fifth.DayText->text, "5일차");
    EXPECT_TRUE(On(fifth.AdvencedPanel));
    EXPECT_FALSE(On(fifth.NomalPanel));
    const AttendanceItem& first = *board->Items[0];
    EXPECT_EQ(first.DayText->text, "1일차");
    EXPECT_TRUE(On(first.NomalPanel));
    EXPECT_EQ(first.ItemImage->sprite, "Gems/Gem/ruby");
    EXPECT_EQ(first.CountText->text, "1,000");
}

TEST_F(AttendanceBoardTest, ANewAccountsFirstDayIsClaimedOnceAndTheNextWaitsForANewDay) {
    Record().lastAttendance = -1;
    Open();
    EXPECT_EQ(Look(0), "none");     // no current day yet
    // The press itself succeeds although nothing is claimed; the unchanged check on the next line
    // shows the refusal.
    EXPECT_TRUE(Tap(0));
    EXPECT_EQ(Record().attendanceCheck[0], 0);
    NewDay();
    panel->SetActive(false);
    Open();
    EXPECT_EQ(Look(0), "focus");
    EXPECT_EQ(Look(1), "none");
    const double ruby = Record().gemData.ruby;
    EXPECT_TRUE(Tap(0));
    w.Step();
    // The credit equals the "1,000" that the first cell displays.
    EXPECT_EQ(Record().gemData.ruby, ruby + 1000);
    EXPECT_EQ(Record().attendanceCheck[0], 1);
    EXPECT_EQ(Record().dailyMissionCount[0], 1);
    EXPECT_EQ(Record().weeklyMissionCount[0], 1);
    // A claim closes the board, so it has to be opened again before Look means anything.
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return Uploads("attendance") == 1; }));
    // Two new days: only one step past the claimed day; day 1 waits unclaimed.
    NewDay();
    // The first new day took lastAttendance from -1 to 0. Day 0 is claimed by now, so one of these
    // two calls moves it to 1, and the other leaves it there because day 1 is unclaimed.
    NewDay();
    EXPECT_EQ(Record().lastAttendance, 1);
    Open();
    EXPECT_EQ(Look(0), "complete");
    EXPECT_EQ(Look(1), "focus");
    EXPECT_EQ(Look(2), "none");
}

TEST_F(AttendanceBoardTest, AFutureOrClaimedCellClosesTheBoardWithoutAReward) {
    Record().lastAttendance = 0;
    Record().attendanceCheck[0] = 1;
    // With lastAttendance 0 and day 0 claimed, 5 lies ahead and 0 is already taken. Each tap
    // closes the board, hence the Open on every round.
    for (int day : {5, 0}) {
        Open();
        const double ruby = Record().gemData.ruby;
        EXPECT_TRUE(Tap(day));
        EXPECT_FALSE(panel->activeSelf()) << day;
        EXPECT_EQ(Record().gemData.ruby, ruby) << day;
    }
    EXPECT_EQ(Record().attendanceCheck[5], 0);
    EXPECT_EQ(Record().dailyMissionCount[0], 0);
}

TEST_F(AttendanceBoardTest, TheAttendanceLockToastsAndKeepsTheDay) {
    gc->menuLock = {"attendance"};
    gc->lockMessages = {"점검 중입니다."};
    // Day 0 is current and unclaimed, so the lock is the one thing that can refuse this tap.
    Record().lastAttendance = 0;
    panel->SetActive(true);
    w.Step();
    EXPECT_TRUE(Tap(0));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"점검 중입니다."});
    EXPECT_EQ(Record().attendanceCheck[0], 0);
}

}  // namespace
