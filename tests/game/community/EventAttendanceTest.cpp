// The event screen: its tab bar and the two 14-day event boards on the battle interface.

#include "support/InterfaceWorld.h"

#include "community/EventAttendance.h"
#include "community/EventTabManager.h"
#include "core/ConfigData.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/TimeManager.h"

#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace {

// Fixture for both event boards. It fixes the server clock and the event end dates, so whether an
// event is open does not depend on the day the tests run.
class EventBoards : public InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        // Both events open until February; the server clock at Monday noon.
        ConfigData config;
        // Parse gives an optional, and the config wants the plain value. The clock below takes the
        // optional as it is.
        config.event_2 = *DateTime::Parse("2027-02-01");
        config.event_3 = *DateTime::Parse("2027-02-01");
        gc->SetConfig(config);
        TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-21 12:00:00");
        PlayerData& p = Record();
        // Day indices start at 0, so the first day of both boards is current.
        p.event_attendance = 0;
        p.event_attendance2 = 0;
        panel = &Get("EventPanel");
        first = Get("EventPage0").GetComponent<EventAttendance>();
        second = Get("EventPage1").GetComponent<EventAttendance2>();
        ASSERT_TRUE(first && second);
    }
    static PlayerData& Record() { return DataController::playerData(); }
    // A fatal assertion in here ends this helper but not the calling test, which goes on and fails
    // at its own checks.
    void Open(int tab) {
        ASSERT_TRUE(Press("EventAttendance"));
        w.Step();
        ASSERT_TRUE(Press("EventTab" + std::to_string(tab)));
        w.Step();
    }
    void EndEvents() {
        ConfigData config;
        // Both dates lie before the fixed clock of 21 December, so both events count as over.
        config.event_2 = *DateTime::Parse("2026-12-01");
        config.event_3 = *DateTime::Parse("2026-12-01");
        gc->SetConfig(config);
    }
    // Uses activeSelf, so a cell can be read even while its page is hidden. Completion is asked
    // first and wins over focus.
    std::string Look(const std::string& cell) {
        auto on = [&](const char* part) { return Get(cell).transform().Find(part)->gameObject().activeSelf(); };
        return on("CompletePanel") ? "complete" : on("FocusPanel") ? "focus" : "none";
    }
    std::string ButtonOf(const std::string& name) { return Get(name).GetComponent<engine::Image>()->sprite; }
    // Takes whatever popup is up, so its credit and save go through.
    void Confirm() {
        engine::GameObject& popup = Get("RewardPopup");
        // Does nothing when no popup is up. A claim is credited on this press, so amounts and
        // flags must be read after it.
        if (popup.activeInHierarchy()) Below(popup, "ConfirmButton")->GetComponent<engine::Button>()->Press();
        w.Step();
    }

    engine::GameObject* panel = nullptr;
    EventAttendance* first = nullptr;
    EventAttendance2* second = nullptr;
};

TEST_F(EventBoards, TheBarStartsOnTheFirstBoardAndShowsOnePageAtATime) {
    ASSERT_TRUE(Press("EventAttendance"));
    w.Step();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Shown("EventPage0"));
    EXPECT_FALSE(Shown("EventPage1"));
    const engine::Color selected = *engine::ColorUtility::ParseHtmlString("#6957CA");
    const engine::Color other = *engine::ColorUtility::ParseHtmlString("#392E73");
    EXPECT_EQ(Get("EventTab0").GetComponent<engine::Image>()->color, selected);
    ASSERT_TRUE(Press("EventTab1"));
    // Checked without a step in between: the tab switches pages within the press itself.
    EXPECT_FALSE(Shown("EventPage0"));
    EXPECT_TRUE(Shown("EventPage1"));
    EXPECT_EQ(Get("EventTab0").GetComponent<engine::Image>()->color, other);
    EXPECT_EQ(Get("EventTab1").GetComponent<engine::Image>()->color, selected);
}

TEST_F(EventBoards, TheFirstDayUnlocksTheCostumeWhichIsTakenOnce) {
    Open(0);
    EXPECT_EQ(Look("EventDay0"), "focus");
    EXPECT_EQ(Look("EventDay1"), "none");
    EXPECT_EQ(TextOf("AttendanceCountText"), "출석 현황 : 0 / 1");
    // The disabled look is only a sprite. The button still takes presses, so the board itself has
    // to refuse them.
    EXPECT_EQ(ButtonOf("EventRewardButton"), "UI/Buttons/Btn_Disable");
    ASSERT_TRUE(Press("EventRewardButton"));   // the first day not claimed yet: nothing
    EXPECT_FALSE(Shown("RewardPopup"));

    const double ruby = Record().gemData.ruby;
    ASSERT_TRUE(Press("EventDay0"));
    Confirm();
    // The expected amount comes from the reward table, so the test survives a change of the
    // numbers.
    EXPECT_EQ(Record().gemData.ruby, ruby + GameData::eventAttendanceInfo()[0].goods_count);
    EXPECT_TRUE(Record().event_attendanceCheck[0]);
    EXPECT_EQ(Look("EventDay0"), "complete");
    // Claiming moved the first number from 0 to 1; the second was 1 already, as one day has been
    // reached.
    EXPECT_EQ(TextOf("AttendanceCountText"), "출석 현황 : 1 / 1");
    EXPECT_EQ(ButtonOf("EventRewardButton"), "UI/Buttons/Btn_Red");

    ASSERT_TRUE(Press("EventRewardButton"));
    Confirm();
    // The costume and its portrait are separate flags, and one reward sets both.
    EXPECT_TRUE(Record().isOwnEventSkins[7]);
    EXPECT_TRUE(Record().isOwnEventSkinProfiles[7]);
    EXPECT_TRUE(Record().isGetEventReward);
    EXPECT_EQ(ButtonOf("EventRewardButton"), "UI/Buttons/Btn_Disable");
    ASSERT_TRUE(Press("EventRewardButton"));
    EXPECT_FALSE(Shown("RewardPopup"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"이미 수령한 상품입니다."});
    // The day and the costume are saved under separate tags, one upload each, so the refused
    // presses caused none.
    EXPECT_TRUE(StepUntil([&] { return Uploads("event_attendance") == 1 && Uploads("get_event_item") == 1; }));
}

TEST_F(EventBoards, AClaimedOrFutureDayGivesNothing) {
    // Day 1 is current: EventDay0 is already claimed and EventDay2 still lies ahead.
    Record().event_attendance = 1;
    Record().event_attendanceCheck[0] = true;
    Open(0);
    const double ruby = Record().gemData.ruby;
    for (const char* cell : {"EventDay0", "EventDay2"}) {
        ASSERT_TRUE(Press(cell));
        EXPECT_FALSE(Shown("RewardPopup")) << cell;
    }
    EXPECT_FALSE(Record().event_attendanceCheck[2]);
    EXPECT_EQ(Record().gemData.ruby, ruby);
    EXPECT_EQ(Look("EventDay1"), "focus");
}

TEST_F(EventBoards, ABoardWithoutACurrentDayFocusesAndGivesNothing) {
    Record().event_attendance = -1;
    Record().event_attendance2 = -1;
    // All letters are there, so the missing current day alone keeps the second reward back.
    Record().get_event_words.assign(12, true);
    Open(0);
    EXPECT_EQ(Look("EventDay0"), "none");
    ASSERT_TRUE(Press("EventDay0"));
    EXPECT_FALSE(Record().event_attendanceCheck[0]);
    Open(1);
    EXPECT_EQ(Look("WordDay0"), "none");
    EXPECT_EQ(ButtonOf("WordRewardButton"), "UI/Buttons/Btn_Disable");
    ASSERT_TRUE(Press("WordDay0"));
    ASSERT_TRUE(Press("WordRewardButton"));
    EXPECT_FALSE(Shown("RewardPopup"));
    EXPECT_FALSE(Record().event_attendanceCheck2[0]);
    // Without a current day the presses are refused silently, unlike a claimed reward or an ended
    // event.
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(EventBoards, TwelveLettersLetTheDaysRewardBeTakenOnceMore) {
    Open(1);
    // A reference into the record, so the changes below take effect there directly.
    std::vector<bool>& words = Record().get_event_words;
    words.assign(12, true);
    words[11] = false;
    // The record was changed behind the screen's back; this call makes the board redraw its
    // letters and button.
    EventManager::Instance().GetWord();
    EXPECT_EQ(Get("Word0").GetComponent<engine::Image>()->sprite, "Event/word_enable_0");
    EXPECT_EQ(Get("Word11").GetComponent<engine::Image>()->sprite, "Event/word_disable_11");
    // Eleven of twelve letters are not enough.
    EXPECT_EQ(ButtonOf("WordRewardButton"), "UI/Buttons/Btn_Disable");
    ASSERT_TRUE(Press("WordRewardButton"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"글자가 부족합니다."});

    words[11] = true;
    EventManager::Instance().GetWord();
    EXPECT_EQ(ButtonOf("WordRewardButton"), "UI/Buttons/Btn_Red");
    const auto& day = GameData::eventAttendanceInfo2()[0];
    // The check below compares rubies, so it holds only if the first day pays in rubies.
    ASSERT_EQ(day.goods_type, "ruby");
    const double ruby = Record().gemData.ruby;
    ASSERT_TRUE(Press("WordRewardButton"));   // the day's cell need not be claimed first
    Confirm();
    EXPECT_EQ(Record().gemData.ruby, ruby + day.goods_count);
    // The letter reward and the daily claim have separate flags. Taking one leaves the other open,
    // so the same day can pay twice in total.
    EXPECT_TRUE(Record().event_attendanceCheck2_re[0]);
    EXPECT_FALSE(Record().event_attendanceCheck2[0]);
    ASSERT_TRUE(Press("WordRewardButton"));
    EXPECT_EQ(Toasts().back(), "이미 보상을 수령했습니다.");
    EXPECT_EQ(Record().gemData.ruby, ruby + day.goods_count);

    ASSERT_TRUE(Press("WordDay0"));
    Confirm();
    EXPECT_TRUE(Record().event_attendanceCheck2[0]);
    EXPECT_EQ(Look("WordDay0"), "complete");
    EXPECT_TRUE(StepUntil([&] { return Uploads("get_event_re") == 1 && Uploads("event_attendance2") == 1; }));
}

TEST_F(EventBoards, EndedEventsAndLocksRefuseEveryClaim) {
    struct Case {
        const char* button;
        int tab;
        const char* lock;
        const char* endMessage;
    };
    // Two buttons on each board; both share their board's lock name. The periods in the end
    // messages are fixed text and do not follow the dates set in the config.
    const std::vector<Case> cases{
        {"EventDay0", 0, "event_attendance", "종료된 이벤트입니다. (이벤트 기간 : 09/11 ~ 10/10)"},
        {"EventRewardButton", 0, "event_attendance", "종료된 이벤트입니다. 코스튬 메뉴에서 구매 가능합니다."},
        {"WordDay0", 1, "event_attendance2", "종료된 이벤트입니다. (이벤트 기간 : 08/31 ~ 09/25)"},
        {"WordRewardButton", 1, "event_attendance2", "종료된 이벤트입니다. (이벤트 기간 : 08/31 ~ 09/25)"},
    };
    PlayerData& p = Record();
    p.event_attendanceCheck[0] = true;   // the costume would be due
    p.event_attendance2 = 0;
    p.get_event_words.assign(12, true);  // and the re-reward
    // A full copy, while p stays a reference to the live record, so the comparison at the end
    // covers both rounds.
    const PlayerData before = p;
    EndEvents();
    for (const Case& c : cases) {
        Open(c.tab);
        ASSERT_TRUE(Press(c.button));
        // Toasts pile up over the loop, so the newest one is compared.
        EXPECT_EQ(Toasts().back(), c.endMessage) << c.button;
    }
    ConfigData open;
    open.event_2 = *DateTime::Parse("2027-02-01");
    open.event_3 = *DateTime::Parse("2027-02-01");
    // The events are open again, so in the second round the lock alone is what refuses.
    gc->SetConfig(open);
    gc->menuLock = {"event_attendance", "event_attendance2"};
    gc->lockMessages = {"점검 중입니다."};
    for (const Case& c : cases) {
        Open(c.tab);
        ASSERT_TRUE(Press(c.button));
        EXPECT_EQ(Toasts().back(), "점검 중입니다.") << c.button;
    }
    EXPECT_FALSE(Shown("RewardPopup"));
    // Costume and letter reward were both due, so unchanged flags mean real refusals and not a
    // lack of anything to claim.
    EXPECT_EQ(p.event_attendanceCheck, before.event_attendanceCheck);
    EXPECT_EQ(p.event_attendanceCheck2, before.event_attendanceCheck2);
    EXPECT_EQ(p.event_attendanceCheck2_re, before.event_attendanceCheck2_re);
    EXPECT_FALSE(p.isGetEventReward);
}

}  // namespace
