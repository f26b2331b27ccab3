// The two draw events on the event screen's third and fourth tabs: the weighted draw, the ball
// machine's kill requirement, the animated draw, and what leaving a page mid-draw keeps.

#include "support/InterfaceWorld.h"

#include "community/RandomGacha.h"
#include "core/ConfigData.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

// The comparison is strict, so a roll equal to a row's sum belongs to the next row: 0.999 gives
// row 0, but 1 already gives row 1, because row 0 weighs 1. In the same way 9.99 gives row 2 and
// 10 gives row 3. A roll of the full 100 exceeds no later sum and falls back to the last row, 20.
TEST(DrawEvent, ARollTakesTheFirstRowWhoseRunningSumExceedsIt) {
    struct Case {
        float r;
        int row;
    } cases[] = {
        {50, 11},     // row 10's sum is exactly 50 and does not exceed it
        {0, 0},       {0.999f, 0}, {1, 1},      {9.99f, 2}, {10, 3},
        {99.9f, 20},  {100, 20},   // the full sum: warned, the last row
    };
    for (const Case& c : cases) EXPECT_EQ(DrawEvent::DrawRow(c.r), c.row) << "r=" << c.r;
}

// Whole numbers lose the decimal point, so 5 reads "5%" and not "5.0%". 0.25 is exact in binary
// and lies halfway between two results; it goes to the even digit, 0.2, not up to 0.3.
TEST(DrawEvent, RatesReadInTheirShortestFormWithOneDecimalAtMost) {
    struct Case {
        float percent;
        const char* text;
    } cases[] = {{5, "5%"}, {1, "1%"}, {2.5f, "2.5%"}, {0.25f, "0.2%"}, {12.34f, "12.3%"}};
    for (const Case& c : cases) EXPECT_EQ(DrawEvent::RateText(c.percent), c.text);
}

namespace {

// Sets up both draw pages with open events and a fixed clock. The helpers press the real buttons,
// so the tests go through the same path as a player; the record is changed directly only to reach
// a starting state.
class DrawPages : public InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        Open(2027);
        // The fixed date lies between February 2026 and February 2027, so Open(2027) leaves both
        // events running and Open(2026) makes them ended.
        TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-21 12:00:00");
        machine = Get("EventPage2").GetComponent<RandomGacha>();
        animated = Get("EventPage3").GetComponent<RandomGacha2>();
        ASSERT_TRUE(machine && animated);
        // Two bodies for the machine to tumble, one of them static (never pushed).
        for (auto type : {engine::RigidbodyType2D::Dynamic, engine::RigidbodyType2D::Static}) {
            auto& body = engine::GameObject::Create("TestBall").AddComponent<engine::Rigidbody2D>();
            body.bodyType = type;
            body.gravityScale = 1;
            machine->balls.push_back(&body);
        }
        // The draw counter is static and outlives a test, so without this reset the expected
        // counts would depend on which tests ran before.
        DrawEvent::draws = 0;
    }
    // Both events open until February of `year`.
    void Open(int year) {
        ConfigData config;
        config.event_1 = *DateTime::Parse(std::to_string(year) + "-02-01");
        config.event_4 = *DateTime::Parse(std::to_string(year) + "-02-01");
        gc->SetConfig(config);
    }
    static PlayerData& Record() { return DataController::playerData(); }
    void Tab(int tab) {
        // Pressing the entry button is skipped while the panel is already up, so a test can switch
        // from tab to tab with the same helper.
        if (!Shown("EventPanel")) {
            ASSERT_TRUE(Press("EventAttendance"));
        }
        w.Step();
        ASSERT_TRUE(Press("EventTab" + std::to_string(tab)));
        w.Step();
    }
    // The search is limited to one page because both pages hold objects of the same name, such as
    // GachaButton.
    engine::GameObject& On(int page, const std::string& name) {
        engine::GameObject* o = Below(Get("EventPage" + std::to_string(page)), name);
        if (!o) throw std::runtime_error("no " + name + " on page " + std::to_string(page));
        return *o;
    }
    // True means that the button took the press, not that a draw began; refused draws return true
    // as well, and the tests tell the two apart by the toast or isRunning.
    bool Draw(int page) { return On(page, "GachaButton").GetComponent<engine::Button>()->Press(); }
    std::string Text(int page, const std::string& name) { return On(page, name).GetComponent<engine::Text>()->text; }
    std::string ButtonSprite(int page) { return On(page, "GachaButton").GetComponent<engine::Image>()->sprite; }
    void Confirm() {
        engine::GameObject& popup = Get("RewardPopup");
        // Does nothing to a popup that isn't shown, but still advances one step.
        if (popup.activeInHierarchy()) Below(popup, "ConfirmButton")->GetComponent<engine::Button>()->Press();
        w.Step();
    }
    void CloseEvents() {
        Get("EventPanel").SetActive(false);
        w.Step();
    }

    RandomGacha* machine = nullptr;
    RandomGacha2* animated = nullptr;
};

TEST_F(DrawPages, ThePrizeListShowsNamesAmountsAndRates) {
    Tab(2);
    EXPECT_EQ(machine->ItemTitleTexts[0]->text, "루비 1,000,000개");
    EXPECT_EQ(machine->ItemRateTexts[0]->text, "1%");
    EXPECT_EQ(machine->ItemRateTexts[11]->text, "5%");
    Tab(3);
    EXPECT_EQ(animated->ItemTitleTexts[11]->text, "오라 소환권 300개");
}

TEST_F(DrawPages, TheThirdDrawOfTheDayNeedsTwoThousandKillsCountedFromZero) {
    PlayerData& p = Record();
    // Two draws are done, so the next is the third, and 1999 kills put it one short of the 2000 it
    // needs.
    p.randomEventCount = 2;
    p.randomEventMonsterCount = 1999;
    Tab(2);
    EXPECT_EQ(Text(2, "GachaCountText"), "3 / 5");
    EXPECT_EQ(Text(2, "MonsterCountInfo"), "몬스터 처치 시 뽑기 가능 <size=20><color=#7961B7>(1999/2000)");
    EXPECT_EQ(ButtonSprite(2), "UI/Buttons/Btn_Disable");
    ASSERT_TRUE(Draw(2));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"몬스터 처치 수가 부족합니다."});

    // A kill while the page is open moves the progress at once.
    p.randomEventMonsterCount = 2000;
    // The count was written straight into the record, which the page doesn't notice by itself; the
    // kill event is what makes it refresh the button.
    EventManager::Instance().MonsterDie();
    EXPECT_EQ(ButtonSprite(2), "UI/Buttons/Btn_Purple");
    ASSERT_TRUE(Draw(2));
    // During the draw the balls lose their gravity, and it must be back at 1 once the reward
    // shows. The static ball is included, although it is never pushed.
    for (engine::Rigidbody2D* ball : machine->balls) EXPECT_EQ(ball->gravityScale, 0);
    ASSERT_TRUE(StepUntil([&] { return Shown("RewardPopup"); }));
    for (engine::Rigidbody2D* ball : machine->balls) EXPECT_EQ(ball->gravityScale, 1);
    EXPECT_EQ(p.randomEventCount, 3);
    // The third draw used up its kills, so the fourth starts at 0 of 4000.
    EXPECT_EQ(p.randomEventMonsterCount, 0);
    EXPECT_EQ(DrawEvent::draws, 1);
    EXPECT_EQ(Text(2, "MonsterCountInfo"), "몬스터 처치 시 뽑기 가능 <size=20><color=#7961B7>(0/4000)");
    Confirm();
    // The upload is not expected at once, so the test steps until it arrives.
    EXPECT_TRUE(StepUntil([&] { return Uploads("random_gatcha") == 1; }));
}

TEST_F(DrawPages, AfterTheFifthDrawTheMachineWaitsForTomorrow) {
    Record().randomEventCount = 5;
    // 9000 kills are more than the fourth draw's 4000, so only the daily limit can be what refuses
    // this draw.
    Record().randomEventMonsterCount = 9000;
    Tab(2);
    EXPECT_EQ(Text(2, "GachaCountText"), "0 / 5");
    EXPECT_EQ(Text(2, "MonsterCountInfo"), "내일 다시 도전할 수 있어요!");
    EXPECT_EQ(ButtonSprite(2), "UI/Buttons/Btn_Disable");
    ASSERT_TRUE(Draw(2));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"뽑기 횟수가 부족합니다."});
    EXPECT_FALSE(machine->isRunning);
}

TEST_F(DrawPages, LeavingMidDrawDrawsAndCountsNothingAndTheDrawCanBeMadeAgain) {
    PlayerData& p = Record();
    // 500 kills are enough for the first draw of the day, which the successful start below
    // confirms.
    p.randomEventMonsterCount = 500;
    Tab(2);
    ASSERT_TRUE(Draw(2));
    w.Run(0.5);
    ASSERT_TRUE(machine->isRunning);
    CloseEvents();
    EXPECT_FALSE(machine->isRunning);
    for (engine::Rigidbody2D* ball : machine->balls) EXPECT_EQ(ball->gravityScale, 1);
    // Long enough for an abandoned draw to finish if it were still running; the popup, the
    // counters and the static draw count must all stay untouched.
    w.Run(3);
    EXPECT_FALSE(Shown("RewardPopup"));
    EXPECT_EQ(p.randomEventCount, 0);
    EXPECT_EQ(p.randomEventMonsterCount, 500);
    EXPECT_EQ(DrawEvent::draws, 0);

    Tab(3);
    ASSERT_TRUE(Draw(3));
    auto* ani = animated->GachaAni;
    const std::string state = ani->currentState();
    // The animation is one of four states named by a digit. Which one is picked is not fixed, so
    // any of them is accepted.
    EXPECT_TRUE(state == "0" || state == "1" || state == "2" || state == "3") << state;
    w.Run(3);
    Tab(2);   // another tab hides the page
    // Hiding the page must return the animator to its default state as well as stop the draw,
    // three seconds in and shortly before it would have paid.
    EXPECT_EQ(ani->currentState(), "Default");
    w.Run(1);
    EXPECT_EQ(p.randomEventCount2, 0);
    EXPECT_FALSE(Shown("RewardPopup"));

    // The kills were not spent by the interrupted draw, so the same 500 allow it again, and this
    // time it counts.
    Tab(2);
    ASSERT_TRUE(Draw(2));
    ASSERT_TRUE(StepUntil([&] { return Shown("RewardPopup"); }));
    EXPECT_EQ(p.randomEventCount, 1);
}

TEST_F(DrawPages, TheAnimatedDrawCreditsAfterItsAnimationFiveTimesADay) {
    PlayerData& p = Record();
    p.randomEventCount2 = 3;
    Tab(3);
    EXPECT_EQ(Text(3, "GachaCountText"), "남은 횟수 : 2");
    ASSERT_TRUE(Draw(3));
    // 3.4 s shows nothing yet and 3.6 s shows the reward, so the payment must fall between the
    // two. Changing the animation's length means changing both numbers.
    w.Run(3.4);
    EXPECT_FALSE(Shown("RewardPopup"));
    ASSERT_TRUE(Draw(3));   // a press while it runs is ignored
    w.Run(0.2);
    EXPECT_TRUE(Shown("RewardPopup"));
    EXPECT_EQ(p.randomEventCount2, 4);
    // One draw despite two presses: the second neither restarted the animation nor queued another.
    EXPECT_EQ(DrawEvent::draws, 1);
    Confirm();
    EXPECT_TRUE(StepUntil([&] { return Uploads("random_gatcha2") == 1; }));
    p.randomEventCount2 = 5;
    // The record was changed behind the page's back, so the button has to be refreshed by hand.
    animated->UpdateUI();
    EXPECT_EQ(ButtonSprite(3), "UI/Buttons/Btn_Disable");
    ASSERT_TRUE(Draw(3));
    EXPECT_EQ(Toasts().back(), "뽑기 횟수가 부족합니다.");
}

TEST_F(DrawPages, EndedAndLockedEventsRefuseTheDraw) {
    struct Case {
        int page;
        const char* lock;
        const char* ended;
    } cases[] = {
        {2, "random_event", "종료된 이벤트입니다. (이벤트 기간 : 07/31 ~ 09/30)"},
        {3, "random_event2", "종료된 이벤트입니다. (이벤트 기간 : 09/11 ~ 10/10)"},
    };
    // Enough kills for the first draw, so the machine can't refuse for lack of them and hide the
    // reason under test.
    Record().randomEventMonsterCount = 500;
    for (const Case& c : cases) {
        Open(2026);
        Tab(c.page);
        ASSERT_TRUE(Draw(c.page));
        EXPECT_EQ(Toasts().back(), c.ended);
        // The event is opened again before the lock is set, so that the lock alone explains the
        // second refusal.
        Open(2027);
        gc->menuLock = {c.lock};
        gc->lockMessages = {"점검 중입니다."};
        ASSERT_TRUE(Draw(c.page));
        EXPECT_EQ(Toasts().back(), "점검 중입니다.");
        gc->menuLock.clear();
        w.Run(1);
        // A second after both refusals neither page may be running, whichever page the case was
        // about.
        EXPECT_FALSE(machine->isRunning || animated->isRunning);
        EXPECT_FALSE(Shown("RewardPopup"));
    }
    EXPECT_EQ(DrawEvent::draws, 0);
}

}  // namespace
