/*
 * Drives the gold-stat panels through their step selector and buy buttons, and compares the
 * record, the gold, the texts, the toasts and the uploads. Tests write levels and gold straight
 * into the game state, then press a step button or buy, and the panels redraw from that state. The
 * chosen step lives outside the screen, in a static rate and an index in the data controller, so
 * it carries over when the screen is reopened. Holds run on world time: one purchase on the press,
 * the next after 0.5 s, then one every 0.05 s.
 */
#include "support/GrowthFixture.h"

#include "core/HoldToRepeat.h"
#include "growth/BuyStepSelector.h"
#include "growth/GoldAbility.h"

#include <gtest/gtest.h>

namespace {

class GoldStats : public GrowthFixture {
protected:
    void SetUp() override {
        Build();
        OpenGrowth(0);
    }
    // A frame runs after the press, so callers read the panels once the change of step has been
    // handled.
    void Step(int index) {
        ASSERT_TRUE(Press("AbilityRate" + std::to_string(index)));
        w.Step();
    }
    // Down on the buy button, as a finger would; Release() lifts it.
    void Hold(const std::string& panel) { ASSERT_TRUE(BuyButton(panel).Hold()); }
    void Release(const std::string& panel) { BuyButton(panel).Release(true); }
    int ToastCount(const std::string& text) {
        int n = 0;
        for (const auto& t : Toasts()) n += t == text;
        return n;
    }
};

TEST_F(GoldStats, PricesCountsAndValuesFollowTheLevelAndTheStep) {
    struct Case {
        const char* panel;
        int level;
        int step;     // selector button
        const char* price;
        const char* current;
        const char* next;
    };
    // The attack price of one level is 100 times the square of the level reached, and the value is
    // 10 + 4 per level. From 17 at x10 only 18, 19 and 20 remain: 100 * (324 + 361 + 400) =
    // 108500, and the value goes from 78 to 90. The first crit rate costs 10 times the level
    // reached and gives 0.125% per level, so level 80 costs 810 for the next one.
    const Case cases[] = {
        {"AttackAbility", 0, 0, "100", "10", "14"},       // level 0 at x1: startPrice, startValue
        {"AttackAbility", 17, 1, "10만 8500", "78", "90"},  // maxlv - 3 at x10: 3 levels, the value at maxlv
        {"AttackAbility", 10, 1, "24만 8500", "50", "90"},  // level + step = maxlv: not clipped
        {"HpAbility", 0, 0, "100", "100", "140"},
        {"CriticalPer1", 80, 0, "810", "10%", "10.12%"},  // 10.125 rounds half to even
        {"CriticalPer1", 57, 0, "580", "7.12%", "7.25%"},
        {"CriticalPer1", 99, 0, "1000", "12.38%", "12.5%"},
        {"CriticalDam1", 0, 0, "10", "0%", "150%"},
        {"CriticalDam1", 6, 0, "70", "6600%", "1만 3050%"},   // 10000 % and up in Korean units
    };
    Gold(1e9);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " at " + std::to_string(c.level));
        const GoldAbility::Member* member = GoldAbility::FindMember(c.panel);
        record().*member->level = c.level;
        // The level was written behind the panel's back, and pressing the step button is what
        // makes it redraw. That also works when the step is already selected, as it is for the
        // third row.
        Step(c.step);
        EXPECT_EQ(Text(c.panel, "PriceText"), c.price);
        EXPECT_EQ(Text(c.panel, "CurrentValueText"), c.current);
        EXPECT_EQ(Text(c.panel, "NextValueText"), c.next);
        EXPECT_EQ(Text(c.panel, "AbilityValueInfoText"), c.current);
        EXPECT_EQ(Text(c.panel, "CurrentLevelText"), "Lv." + std::to_string(c.level));
        EXPECT_EQ(ButtonSprite(c.panel), "UI/Buttons/Btn_Purple");
        EXPECT_TRUE(Below(Get(c.panel), "NextImageObject")->activeSelf());
    }
}

TEST_F(GoldStats, APurchaseTakesThePriceRaisesTheLevelAndNeverPassesTheMaximum) {
    struct Case {
        int level;
        int step;
        double gold;
        int levelAfter;
        double goldAfter;
    };
    // Level and gold are set anew for each row. The clipped row pays 108500 of its 110000 and
    // keeps 1500. The last row has to end at level 20, because the checks after the loop look at a
    // panel at its maximum.
    const Case cases[] = {
        {0, 0, 100, 1, 0},              // gold equal to the price leaves 0
        {17, 1, 110000, 20, 1500},      // clipped to 3 levels: 100 * (18^2 + 19^2 + 20^2)
        {10, 1, 248500, 20, 0},         // a full step that ends at the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        record().goldAttackLevel = c.level;
        Gold(c.gold);
        Step(c.step);
        BuyButton("AttackAbility").Press();
        EXPECT_EQ(record().goldAttackLevel, c.levelAfter);
        EXPECT_NEAR(GoldLeft(), c.goldAfter, 1e-6);
    }
    EXPECT_EQ(Text("AttackAbility", "PriceText"), "MAX");
    EXPECT_EQ(Text("AttackAbility", "NextValueText"), "");
    EXPECT_EQ(ButtonSprite("AttackAbility"), "UI/Buttons/Btn_Disable");
    EXPECT_FALSE(Below(Get("AttackAbility"), "NextImageObject")->activeSelf());
    // With plenty of gold, the maximum is the one thing that can stop this press.
    Gold(1e9);
    BuyButton("AttackAbility").Press();   // at the maximum a press does nothing and says nothing
    EXPECT_EQ(record().goldAttackLevel, 20);
    EXPECT_DOUBLE_EQ(GoldLeft(), 1e9);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(GoldStats, ShortGoldBuysNothingReportsNothingAndSaysSo) {
    // One less than the 100 that the first attack level costs.
    Gold(99);
    int count = record().tutorialCount;
    BuyButton("AttackAbility").Press();
    EXPECT_EQ(record().goldAttackLevel, 0);
    EXPECT_DOUBLE_EQ(GoldLeft(), 99);
    EXPECT_EQ(record().tutorialCount, count);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"골드가 부족합니다."});
    EXPECT_EQ(ButtonSprite("AttackAbility"), "UI/Buttons/Btn_Disable");
}

TEST_F(GoldStats, AStepChangeRefreshesEveryShownPanelAndOutlivesTheScreen) {
    Gold(1e12);
    Step(1);
    EXPECT_EQ(AbilityRate::rate, 10);
    EXPECT_EQ(dc->goldAbilityRateIndex, 1);
    // Ten levels from 0 give 10 + 10 * 4 = 50; HP starts at 100 and gains 40 per level, hence 500.
    for (const char* panel : {"AttackAbility", "HpAbility", "DefAbility", "PenetAbility", "HealAbility"})
        EXPECT_EQ(Text(panel, "NextValueText"), panel == std::string("HpAbility") ? "500" : "50") << panel;
    EXPECT_EQ(Text("CriticalPer1", "PriceText"), "550");   // 10 * (1 + ... + 10)
    EXPECT_EQ(Text("CriticalDam1", "PriceText"), "550");

    CloseGrowth();
    OpenGrowth(0);
    EXPECT_EQ(AbilityRate::rate, 10);
    // Still the x10 price after reopening: 100 * (1 + 4 + ... + 100) = 38500.
    EXPECT_EQ(Text("AttackAbility", "PriceText"), "3만 8500");
    EXPECT_TRUE(Below(Get("AbilityRate"), "AbilityRate1")->GetComponent<engine::Image>()->sprite == "AbilityRate/Select");
}

// Kept apart from GoldStats because that fixture builds in SetUp(), too early for a test that has
// to plant an old step first.
class GoldStatsRestart : public GrowthFixture {};

TEST_F(GoldStatsRestart, TheStepIsOneAgainAfterARestart) {
    // The rate is static and outlives a game instance within the process, so a new start has to
    // put it back to 1 itself.
    AbilityRate::rate = 10;   // what the run before left
    Build();
    OpenGrowth(0);
    EXPECT_EQ(dc->goldAbilityRateIndex, 0);
    EXPECT_EQ(AbilityRate::rate, 1);
}

TEST_F(GoldStats, RaisingTheFirstCritRateToItsMaximumUnlocksTheSecondTierInThatPurchase) {
    Gold(1e9);
    record().goldCriPerLv_1 = 99;
    // The level was set directly, so this press refreshes the panels before the locks are read.
    Step(0);
    EXPECT_TRUE(Below(Get("CriticalPer2"), "LockPanel")->activeSelf());
    EXPECT_TRUE(Below(Get("CriticalDam2"), "LockPanel")->activeSelf());
    // No step press follows, so the purchase itself has to open the second tier. Both the rate and
    // the damage panel of that tier wait for the first crit rate to reach 100.
    BuyButton("CriticalPer1").Press();
    EXPECT_EQ(record().goldCriPerLv_1, 100);
    EXPECT_FALSE(Below(Get("CriticalPer2"), "LockPanel")->activeSelf());
    EXPECT_FALSE(Below(Get("CriticalDam2"), "LockPanel")->activeSelf());
    EXPECT_TRUE(Below(Get("CriticalPer3"), "LockPanel")->activeSelf());
}

TEST_F(GoldStats, ALockedCritTierRefusesSilentlyWhateverTheOverlay) {
    Gold(1e9);
    for (const char* panel : {"CriticalPer2", "CriticalDam2"}) {
        // Calls the panel's own methods, past the button and the lock overlay, so the refusal must
        // come from the purchase code. UpgradeCor() answers End, which also stops a hold from
        // repeating.
        GoldPanel(panel).UpgradeButton();
        EXPECT_EQ(GoldPanel(panel).UpgradeCor(), HoldToRepeat::End);
    }
    EXPECT_EQ(record().goldCriPerLv_2, 0);
    EXPECT_EQ(record().goldCriDmgLv_2, 0);
    EXPECT_DOUBLE_EQ(GoldLeft(), 1e9);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(GoldStats, AHoldBuysOnPressThenAfterHalfASecondAndEndsWhenTheGoldRunsShort) {
    struct Case {
        const char* panel;
        int PlayerRecordFields::*level;
        double gold;   // exactly two purchases
        bool toast;
    };
    // The gold covers levels 1 and 2 and nothing more, so the third try fails. That ends the hold
    // on each of these panels, but only the attack panel shows a toast.
    const Case cases[] = {
        {"AttackAbility", &PlayerRecordFields::goldAttackLevel, 100 + 400, true},
        {"CriticalPer1", &PlayerRecordFields::goldCriPerLv_1, 10 + 20, false},
        {"CriticalDam1", &PlayerRecordFields::goldCriDmgLv_1, 10 + 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Gold(c.gold);
        auto& hold = *BuyButton(c.panel).gameObject().GetComponent<HoldToRepeat>();
        Hold(c.panel);
        EXPECT_EQ(record().*c.level, 1);          // on the press
        w.Run(0.45);
        EXPECT_EQ(record().*c.level, 1);
        w.Run(0.08);                              // 0.53 s
        EXPECT_EQ(record().*c.level, 2);
        EXPECT_DOUBLE_EQ(GoldLeft(), 0);
        EXPECT_EQ(ToastCount("골드가 부족합니다."), 0);
        w.Run(0.1);                               // 0.63 s: the third try was at 0.55 s
        EXPECT_EQ(ToastCount("골드가 부족합니다."), c.toast ? 1 : 0);
        EXPECT_FALSE(hold.holding());
        // New gold arrives while the button is still down, which shows that an ended hold does not
        // start again by itself.
        Gold(1e9);
        w.Run(0.5);
        EXPECT_EQ(record().*c.level, 2);          // the hold is over
        Release(c.panel);
        EXPECT_EQ(record().*c.level, 2);          // the click after the release buys nothing
        w.Run(3);                                 // the toasts go
    }
}

TEST_F(GoldStats, ReleaseAndHidingEndTheHoldAtOnce) {
    Gold(1e9);
    Hold("AttackAbility");
    // Let go before the first repeat at 0.5 s, so the purchase made on the press is the only one.
    w.Run(0.3);
    Release("AttackAbility");
    w.Run(1);
    EXPECT_EQ(record().goldAttackLevel, 1);

    Hold("AttackAbility");
    w.Run(0.6);
    int reached = record().goldAttackLevel;
    // From level 1, the press gives 2 and the repeat at 0.5 s gives 3; later repeats may add more,
    // so this is a lower bound.
    EXPECT_GE(reached, 3);
    // The button is never released here. Hiding the screen has to end the hold, or the reopened
    // panel would go on buying.
    CloseGrowth();
    OpenGrowth(0);
    w.Run(1);
    EXPECT_EQ(record().goldAttackLevel, reached);
}

TEST_F(GoldStats, EveryPurchaseReportsOnceToTheGuideWhateverItsCount) {
    Gold(1e9);
    Step(1);
    int count = record().tutorialCount;
    BuyButton("AttackAbility").Press();     // ten levels, one report
    EXPECT_EQ(record().goldAttackLevel, 10);
    EXPECT_EQ(record().tutorialCount, count + 1);
    Step(0);
    Hold("AttackAbility");
    w.Run(0.64);                              // press, 0.5 s, 0.55 s, 0.6 s
    Release("AttackAbility");
    EXPECT_EQ(record().goldAttackLevel, 14);
    // One report for the x10 purchase and four for the single ones, although 14 levels were
    // bought.
    EXPECT_EQ(record().tutorialCount, count + 5);
}

TEST_F(GoldStats, HpPurchasesRaiseTheStatAtOnceAndThePanelsOfferNoAttackSpeed) {
    Gold(1e9);
    // A copy of the total before the purchase. No frame runs between the press and the comparison,
    // so the total must be recomputed inside the purchase.
    BigValue before = dc->hp;
    BuyButton("HpAbility").Press();
    EXPECT_GT(dc->hp, before);
    EXPECT_EQ(Find("AtkVolAbility"), nullptr);
    EXPECT_EQ(GoldAbility::Members().size(), 13u);
}

// Serve() runs before Build() here, which GoldStats could not offer because its SetUp() has
// already built.
class GoldStatSaves : public GrowthFixture {};

TEST_F(GoldStatSaves, PurchasesUploadTheirTagAsSentAndAHoldAtMostOnceASecond) {
    Serve();
    Build();
    OpenGrowth(0);
    Gold(1e12);
    BuyButton("AttackAbility").Press();
    ASSERT_TRUE(RunUntil([&] { return Uploads("reinforce_gold_공격력") == 1; }));

    w.Run(1.5);   // past the one-second gate
    auto& button = BuyButton("CriticalPer1");
    ASSERT_TRUE(button.Hold());
    // The press makes one purchase and the repeats from 0.5 s to 3.0 s make 51, which gives the 52
    // levels checked below.
    w.Run(3.02);   // the press and a purchase every 0.05 s from 0.5 s
    button.Release(true);
    EXPECT_EQ(record().goldCriPerLv_1, 52);
    // The condition is never true, so this runs for the full second and lets late uploads arrive
    // before they are counted.
    RunUntil([] { return false; }, 1.0);
    std::size_t uploads = Uploads("reinforce_gold_1단 치명타 확률");
    EXPECT_GE(uploads, 1u);
    EXPECT_LE(uploads, 4u);   // 0 s, 1 s, 2 s, 3 s at most
}

}  // namespace
