/*
 * Tests the advanced stat panels, which stay locked until the gold stats are at their maximum.
 * Each test starts on the ability screen, brings the record to a chosen level, and compares the
 * panel's texts, offers and purchases with sums worked out here. Levels are grouped in tiers of 20
 * with their own start price and growth rate, and one purchase stays within a tier. Since the
 * record is written directly, a step button or a currency event has to follow before the interface
 * shows the change.
 */
#include "support/GrowthFixture.h"

#include "core/EventManager.h"
#include "growth/AdvAbility.h"
#include "growth/GoldAbility.h"
#include "startup/Tab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class AdvStats : public GrowthFixture {
protected:
    void SetUp() override {
        Build();
        ASSERT_TRUE(Press("Ability"));
        w.Step();
    }
    // Walks the table of gold stats and sets each level, through its member pointer, to the
    // maximum held for that key.
    void AllGoldStatsAtMax() {
        for (const GoldAbility::Member& m : GoldAbility::Members()) record().*m.level = dc->StatInfoObjs[m.key].maxlv;
    }
    // Writing the levels raises no event, so the currency refresh is what unlocks the tab; without
    // it the press would just be refused.
    void OpenAdvanced() {
        AllGoldStatsAtMax();
        EventManager::Instance().RefreshGemAll();   // the shown tab re-evaluates its lock
        ASSERT_TRUE(Press("AbilityTab4"));
        w.Step();
        ASSERT_TRUE(Shown("AdvAbilityPage"));
    }
    // Index 0, 1 or 2 selects purchases of 1, 10 or 100 levels. The frame that follows lets the
    // panels redraw.
    void Step(int index) {
        ASSERT_TRUE(Press("AdvAbilityRate" + std::to_string(index)));
        w.Step();
    }
};

TEST_F(AdvStats, TheTabOpensOnlyWhenEveryGoldStatIsAtItsMaximum) {
    ASSERT_TRUE(Press("AbilityTab4"));
    w.Step();
    EXPECT_FALSE(Shown("AdvAbilityPage"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"[일반 능력치] 최대 강화 시 잠금 해제"});

    // The last gold level bought on a crit-rate panel, which raises the level before the
    // currency event: the tab re-evaluates on that event and opens in the same purchase.
    AllGoldStatsAtMax();
    // One level short on a single stat is enough to keep the tab locked.
    record().goldCriPerLv_4 -= 1;
    Gold(1e9);
    ASSERT_TRUE(Press("AbilityTab0"));
    w.Step();
    EXPECT_TRUE(Get("AbilityTab4").GetComponent<Tab>()->isLock);
    BuyButton("CriticalPer4").Press();
    EXPECT_FALSE(Get("AbilityTab4").GetComponent<Tab>()->isLock);
    ASSERT_TRUE(Press("AbilityTab4"));
    w.Step();
    EXPECT_TRUE(Shown("AdvAbilityPage"));
    EXPECT_FALSE(Shown("GoldAbilityPage"));
}

TEST_F(AdvStats, TiersAreFilledFromTheSheetAndDerivedPastIt) {
    const AdvAbility& adv = AdvPanel("AdvAtk");
    EXPECT_EQ(adv.startPrices[0], 1000);
    EXPECT_EQ(adv.startPrices[7], 1e10);
    EXPECT_EQ(adv.startPrices[8], 1e12);          // P8 x 100, not the sheet's startPrice9
    // From the ninth tier to the last, each start price is 100 times the one before.
    EXPECT_EQ(adv.startPrices[39], adv.startPrices[38] * 100);
    EXPECT_FLOAT_EQ(adv.growthPriceRates[19], 3.0f);
    EXPECT_FLOAT_EQ(adv.growthPriceRates[20], 3.0f);   // fixGrowthPriceRate from tier 21 on
    EXPECT_FLOAT_EQ(adv.growthPriceRates[39], 3.0f);
    EXPECT_EQ(adv.maxLevels[0], 20);
    // Forty tiers of 20 levels each.
    EXPECT_EQ(adv.maxLevels[39], 800);
}

TEST_F(AdvStats, PricesSumFromTheLevelBeforeEachStepAndNeverCrossATierCap) {
    OpenAdvanced();
    struct Case {
        int level;
        int step;
        double price;
        int count;
        const char* current;
        const char* next;
        const char* maxText;
    };
    const double p1 = 1000, p2 = 10000;
    // In the first tier a level costs 1000 x 2^level, so ten levels from 5 sum to 1000 x (2^15 -
    // 2^5). From 15 just five are left before the cap of 20, and from 19 one, even at x100. The
    // second tier keeps the absolute level as its exponent: level 20 costs 10000 x 1.2^20. The
    // expected rate is widened from float because plain 1.2 would miss the tight tolerance below.
    const Case cases[] = {
        {0, 0, p1, 1, "0%", "50%", "Max Lv. 20"},                  // P1, R1^0 = 1
        {5, 1, p1 * (std::pow(2.0, 15) - std::pow(2.0, 5)), 10, "659.375%", "4만 3689%", "Max Lv. 20"},
        {15, 1, p1 * (std::pow(2.0, 20) - std::pow(2.0, 15)), 5, "4만 3689%", "33만 2426%", "Max Lv. 20"},   // C1 - 5
        {19, 2, p1 * std::pow(2.0, 19), 1, "22만 1584%", "33만 2426%", "Max Lv. 20"},   // C1 - 1 at x100
        {20, 0, p2 * std::pow(static_cast<double>(1.2f), 20.0), 1, "33만 2426%", "49만 8689%", "Max Lv. 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        AdvAbility& adv = AdvPanel("AdvAtk");
        GoldStatPanel::Offer offer = adv.CheckEnableReinforce(c.level, c.step == 0 ? 1 : c.step == 1 ? 10 : 100);
        EXPECT_TRUE(offer.possible);
        EXPECT_EQ(offer.count, c.count);
        EXPECT_NEAR(offer.price, c.price, c.price * 1e-12);
        record().advGoldAttackLevel = c.level;
        Step(c.step);
        EXPECT_EQ(Text("AdvAtk", "PriceText"), DataController::FormatNumberTwo(c.price, true));
        EXPECT_EQ(Text("AdvAtk", "MaxLevelText"), c.maxText);
        EXPECT_EQ(Text("AdvAtk", "CurrentValueText"), c.current);
        EXPECT_EQ(Text("AdvAtk", "NextValueText"), c.next);
        // Hands over exactly the price, so nothing left proves that the purchase charged what was
        // offered.
        Gold(c.price);
        BuyButton("AdvAtk").Press();
        EXPECT_EQ(record().advGoldAttackLevel, c.level + c.count);
        EXPECT_EQ(GoldLeft(), 0);
    }
}

TEST_F(AdvStats, ValuesAreTheMultiplierBonusAndAtTheLastCapThePanelShowsMax) {
    OpenAdvanced();
    struct Case {
        int level;
        const char* value;
    };
    // The bonus is 1.5^level - 1 as a percentage: level 2 gives 2.25 - 1, or 125%.
    for (const Case& c : {Case{0, "0%"}, Case{1, "50%"}, Case{2, "125%"}, Case{23, "112만 2174%"}}) {
        record().advGoldAttackLevel = c.level;
        Step(0);
        EXPECT_EQ(Text("AdvAtk", "CurrentValueText"), c.value) << c.level;
    }
    // Level 790 lies in the last tier, whose cap of 800 is also the overall end.
    record().advGoldAttackLevel = 790;
    Step(0);
    EXPECT_EQ(Text("AdvAtk", "MaxLevelText"), "Max Lv. 800");
    record().advGoldAttackLevel = 800;
    Step(0);
    EXPECT_EQ(Text("AdvAtk", "PriceText"), "MAX");
    EXPECT_EQ(Text("AdvAtk", "MaxLevelText"), "Max Lv. 800");
    // With this much gold, the cap alone can stop the purchase.
    Gold(1e300);
    BuyButton("AdvAtk").Press();
    EXPECT_EQ(record().advGoldAttackLevel, 800);
}

TEST_F(AdvStats, ShortGoldToastsOnPressAndEndsTheHoldWithAToast) {
    OpenAdvanced();
    // Level 2 would cost another 4000, so the hold buys twice and fails on the third try.
    Gold(1000 + 2000);   // levels 0 and 1
    int count = record().tutorialCount;
    ASSERT_TRUE(BuyButton("AdvHp").Hold());
    w.Run(0.53);
    EXPECT_EQ(record().advGoldHpLevel, 2);
    w.Run(0.1);
    // Comparing the whole list also shows that the failed hold toasts once, not on each repeat.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"골드가 부족합니다."});
    EXPECT_EQ(record().tutorialCount, count);   // no guide report from these panels
    // Letting go after the hold has ended must not buy another level.
    BuyButton("AdvHp").Release(true);
    EXPECT_EQ(record().advGoldHpLevel, 2);
}

}  // namespace
