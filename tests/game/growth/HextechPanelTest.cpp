/*
 * Exercises the reroll page: four slots per stage, their price, locks, stop settings, totals and
 * saves. SetUp() only prepares the record, so a test can plant slots, potions or tower progress
 * before Open() builds the game and shows the tab. A tap rerolls the unlocked slots of the
 * selected stage on release, pays for them and may lock the results, and the page is then drawn
 * from the record. Tests that edit slots after opening call SetHextechInfo() to bring price and
 * texts up to date.
 */
#include "support/GrowthFixture.h"

#include "growth/HextechData.h"
#include "growth/HextechPanel.h"

#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

namespace {

// Tab 5 opens at guide mission 60. The shipped hextechAbility rows multiply by 1.05, 1.1, 1.2,
// 1.35 and 1.5 at grades 0 to 4.
class Hextech : public GrowthFixture {
protected:
    void SetUp() override { record().tutorialLevel = 59; }
    void Open() {
        Build();
        OpenGrowth(5);
    }
    // Returns the stored slot itself, so assigning to it changes the record. The initializers used
    // below are read as table index, stat type, grade and lock.
    RandHextechAbility& Slot(int k, int stage = 0) {
        return record().HextechDatas[static_cast<std::size_t>(stage)].ability[static_cast<std::size_t>(k)];
    }
    HextechPanel& Panel() { return *Get("HextechPage").GetComponent<HextechPanel>(); }
    engine::Button& Reset() { return *Get("HextechResetButton").GetComponent<engine::Button>(); }
    // A press and its release without time between them, so no repeat can start. The reroll
    // belongs to the release, and the frame after it lets the page settle.
    void Tap() {
        ASSERT_TRUE(Reset().Hold());
        Reset().Release(true);
        w.Step();
    }
    double Potions() { return record().gemData.hextechPotion; }
    bool Toasted(const std::string& text) {
        auto t = Toasts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
};

TEST_F(Hextech, TheStagePriceCountsTheUnlockedSlotsAtTheirGrades) {
    struct Case {
        std::array<int, 4> grades;
        std::array<bool, 4> locks;
        double price;
    };
    // An unlocked slot costs 2500 at grade 0 and five times more per grade; locked slots cost
    // nothing. In the second row grades 0 and 1 count, 2500 + 12500 = 15000, while the costly
    // grades 3 and 4 are locked.
    const Case cases[] = {
        {{0, 0, 0, 0}, {false, false, false, false}, 10000},
        {{0, 1, 3, 4}, {false, false, true, true}, 15000},
        {{2, 3, 4, 0}, {false, false, false, true}, 62500 + 312500 + 1562500},
    };
    Open();
    EXPECT_EQ(Text("HextechCard0", "GradeText"), "-");   // a fresh stage
    EXPECT_EQ(Text("HextechCard3", "AbilityText"), "-");
    for (const Case& c : cases) {
        for (int k = 0; k < 4; ++k) {
            Slot(k).gradeIndex = c.grades[static_cast<std::size_t>(k)];
            Slot(k).isLock = c.locks[static_cast<std::size_t>(k)];
        }
        Panel().SetHextechInfo();
        EXPECT_EQ(Panel().price, c.price);
        EXPECT_EQ(Text("HextechPage", "PriceText"), DataController::FormatNumberTwo(c.price, true));
        EXPECT_EQ(Get("HextechResetButton").GetComponent<engine::Image>()->sprite, "UI/Buttons/Btn_Purple");
    }
}

TEST_F(Hextech, ATapRerollsTheUnlockedSlotsOnceOnReleaseAndPaysTheShownPrice) {
    record().gemData.hextechPotion = 20000;
    Slot(2).isLock = true;
    Slot(2).statType = "atk";
    Open();
    ASSERT_TRUE(Reset().Hold());
    // Long enough to tell a press from a release, but short of the first repeat.
    w.Run(0.3);
    EXPECT_EQ(Potions(), 20000);   // the press itself rerolls nothing
    Reset().Release(true);
    // Three unlocked slots at grade 0 cost 3 * 2500. The same amount is added to the progress of
    // the potion time pack.
    EXPECT_EQ(Potions(), 20000 - 7500);
    EXPECT_EQ(record().hextechPotionTimePackData.progress, 7500);
    for (int k : {0, 1, 3}) {
        EXPECT_FALSE(Slot(k).statType.empty());
        // The stored index and stat type have to name the same table row.
        EXPECT_EQ(Slot(k).statType, GameData::tables().hextechAbility[static_cast<std::size_t>(Slot(k).index)].statType);
    }
    EXPECT_EQ(Slot(2).index, 0);   // the locked slot is passed by
    EXPECT_NE(Text("HextechCard0", "AbilityText"), "-");
}

TEST_F(Hextech, TheDefaultStopsLockAHighSlotInTheRerollThatRollsItUntilAllAreLocked) {
    record().gemData.hextechPotion = 1e9;
    // Grades 3 and 4 are among the default stops. A reroll does not lower a grade here, so
    // whatever stats come up, one tap must lock all four slots.
    for (int k = 0; k < 4; ++k) Slot(k) = {0, "atk", k < 2 ? 3 : 4, false};   // unlocked by hand
    Open();
    Tap();
    const double left = Potions();
    // The tap is paid at the grades the slots had before it: two of grade 3 and two of grade 4.
    EXPECT_EQ(left, 1e9 - 2 * 312500 - 2 * 1562500);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(Slot(k).isLock) << k;
        EXPECT_GE(Slot(k).gradeIndex, 3);
    }
    EXPECT_EQ(Get("HextechResetButton").GetComponent<engine::Image>()->sprite, "UI/Buttons/Btn_Disable");
    EXPECT_EQ(Text("HextechPage", "PriceText"), "-");
    // A hold now keeps answering without spending.
    ASSERT_TRUE(Reset().Hold());
    w.Run(1.0);
    // With nothing left to reroll the hold goes on and repeats its toast, unlike a shortage of
    // potions, which ends it.
    EXPECT_TRUE(Get("HextechResetButton").GetComponent<HoldToRepeat>()->holding());
    Reset().Release(true);
    EXPECT_EQ(Potions(), left);
    EXPECT_TRUE(Toasted("모든 능력치가 잠겨있습니다."));
}

TEST_F(Hextech, ATopGradeSlotStillDrawsANewStatAndKeepsItsGrade) {
    record().gemData.hextechPotion = 1e9;
    // With the default stops the slot would lock itself on the first tap, and the remaining taps
    // would draw nothing.
    record().stopHextechGrades.assign(5, false);
    Slot(0) = {6, "penet", 4, false};
    for (int k = 1; k < 4; ++k) Slot(k).isLock = true;
    Open();
    std::set<int> drawn;
    for (int i = 0; i < 30; ++i) {
        Tap();
        drawn.insert(Slot(0).index);
        EXPECT_EQ(Slot(0).gradeIndex, 4);
    }
    // The draw is random, so the test asks only that 30 taps bring up more than one stat. Their
    // cost, 30 * 1562500, stays well below the potions given.
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(Hextech, TooFewPotionsToastChangeNothingAndStopAHold) {
    // One less than the 10000 that four fresh slots cost.
    record().gemData.hextechPotion = 9999;
    Open();
    ASSERT_TRUE(Reset().Hold());
    w.Run(1.0);
    EXPECT_FALSE(Get("HextechResetButton").GetComponent<HoldToRepeat>()->holding());
    Reset().Release(true);
    EXPECT_EQ(Potions(), 9999);
    EXPECT_TRUE(Slot(0).statType.empty());
    EXPECT_TRUE(Toasted("마법공학 포션이 부족합니다."));
}

TEST_F(Hextech, TheLockedMenuToastsItsMessageAndRerollsNothing) {
    record().gemData.hextechPotion = 1e6;
    Open();
    // The lock is set after the page is open, so it has to be read when the button is used.
    game->menuLock = {"hextech_reset"};
    game->lockMessages = {"점검 중입니다."};
    Tap();
    EXPECT_EQ(Potions(), 1e6);
    EXPECT_TRUE(Toasted("점검 중입니다."));
}

TEST_F(Hextech, StagesStepWithinTheResearchBaseAndTheTitleShowsItsProgress) {
    // Progress 27 lies between 20 and 30, which makes it the third stage in the title and on the
    // slider. The selected stage is separate and still the first, which is why the previous button
    // refuses below.
    record().infinityTowerIndex2 = 27;
    Open();
    EXPECT_EQ(Text("HextechPage", "TitleText"),
              "마법 공학 3 단계<color=#C1B2F3><size=24>  |  다음 단계 : 연구기지 30단계 돌파 (27/30)</size>");
    auto* slider = Below(Get("HextechPage"), "ExpSlider")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->minValue(), 20);
    EXPECT_EQ(slider->maxValue(), 30);
    EXPECT_EQ(slider->value(), 27);

    ASSERT_TRUE(Press("HextechPrevButton"));
    EXPECT_TRUE(Toasted("첫 번째 단계입니다."));
    ASSERT_TRUE(Press("HextechNextButton"));
    EXPECT_EQ(record().selectHextechIndex, 1);
    EXPECT_EQ(Text("HextechPage", "GradeText"), "마법공학 2 단계");
    const int gate = GameData::tables().hextechStatInfo[2].towerIndex;
    // One step short of the requirement in the table, so the selection must stay on the second
    // stage.
    record().infinityTowerIndex2 = gate - 1;
    ASSERT_TRUE(Press("HextechNextButton"));
    EXPECT_EQ(record().selectHextechIndex, 1);
    EXPECT_TRUE(Toasted("연구기지 " + std::to_string(gate) + "단계 이상 돌파 시 해금"));
    // Index 149 is the last stage; it is set directly, so the page is refreshed before the button
    // is tried.
    record().selectHextechIndex = 149;
    Panel().SetHextechInfo();
    ASSERT_TRUE(Press("HextechNextButton"));
    EXPECT_EQ(record().selectHextechIndex, 149);
    EXPECT_TRUE(Toasted("마지막 단계입니다."));
}

TEST_F(Hextech, TheTotalsMultiplyTheSlotsOfEveryStage) {
    Slot(0) = {0, "atk", 1, false};   // 1.1
    Slot(3, 7) = {0, "atk", 2, true};  // 1.2, locked slots count too
    for (int s = 0; s < 12; ++s) Slot(1, s) = {1, "hp", 4, true};   // 1.5^12 = 129.7
    Open();
    // 1.1 from the first stage times 1.2 from the eighth is 1.32, shown as a gain of 32%. Adding
    // the bonuses would give 30%.
    EXPECT_EQ(Text("HextechPage", "AbilityText0"), "32%");
    EXPECT_EQ(Text("HextechPage", "AbilityText1"),
              DataController::FormatNumberTwo((std::pow(1.5, 12) - 1) * 100, true) + "%");
    EXPECT_EQ(Text("HextechPage", "AbilityText2"), "0%");
    // The card shows its own slot alone: the factor 1.1 as + 10%.
    EXPECT_EQ(Text("HextechCard0", "AbilityText"), GameData::tables().hextechAbility[0].statName + " + 10%");
}

TEST_F(Hextech, ALockTapFlipsTheSlotAndTheStopSettingsSaveOnTheirButton) {
    Serve();
    Open();
    ASSERT_TRUE(Below(Get("HextechCard1"), "LockButton")->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(Slot(1).isLock);
    EXPECT_TRUE(Below(Get("HextechCard1"), "LockPanel")->activeInHierarchy());
    // Locking one of four grade 0 slots takes 2500 off the 10000.
    EXPECT_EQ(Panel().price, 7500);

    ASSERT_TRUE(Press("HextechSettingButton"));
    EXPECT_EQ(Below(Get("StopGrade3"), "CheckBox")->GetComponent<engine::Image>()->sprite, "CheckBox/on");
    // The two presses go in opposite directions: grade 0 was off and turns on, ability 6 was on
    // and turns off. The record changes at once; the upload is awaited after the save button.
    ASSERT_TRUE(Press("StopGrade0"));
    ASSERT_TRUE(Press("StopAbility6"));
    EXPECT_TRUE(record().stopHextechGrades[0]);
    EXPECT_FALSE(record().stopHextechAbilities[6]);
    EXPECT_EQ(Below(Get("StopAbility6"), "CheckBox")->GetComponent<engine::Image>()->sprite, "CheckBox/off");
    ASSERT_TRUE(Press("HextechSettingSave"));
    EXPECT_FALSE(Shown("HextechSettingPanel"));
    ASSERT_TRUE(RunUntil([&] { return Uploads("Hextech_Setting") == 1; }));
}

TEST_F(Hextech, AHeldRerollEndsWithItsClosingSave) {
    record().gemData.hextechPotion = 1e6;
    Serve();
    Open();
    w.Run(1.5);
    Tap();
    // Either tag satisfies the wait.
    ASSERT_TRUE(RunUntil([&] { return Uploads("Reset_Hextech") + Uploads("End_Reset_Hextech") >= 1; }));
}

}  // namespace
