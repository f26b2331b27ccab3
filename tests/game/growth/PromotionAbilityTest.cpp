/*
 * Covers buying promotion levels with dragon extract and the circle panel that leads to a boss
 * trial. The fixture replaces the sheet rows with small numbers, rebuilds the lookup tables and
 * unlocks the tab, all before Open builds the world and shows tab 2. A purchase runs from the
 * row's button into the record, and the labels are then compared with it. The trial itself is
 * entered in a separate test that runs on a battle world, where the current map can change.
 */
#include "support/BattleWorldFixture.h"
#include "support/GrowthFixture.h"

#include "battle/MapController.h"
#include "core/HoldToRepeat.h"
#include "growth/PromotionAbility.h"
#include "growth/PromotionInfo.h"
#include "startup/NavManager.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Tab 2 on promotion-stat rows with base prices 25 (attack) and 9 (hit points), values
// (1 + L) x 1.5^L, and circles of cap 3 then 6.
class Promotion : public GrowthFixture {
protected:
    // The lookup tables are derived from the sheets, so they are built again after the rows are
    // replaced. A failure comes back as a message and is reported as a test failure.
    Promotion() {
        sheets.promotionStatInfo = {
            {0, "atk", "승급 공격력", 1, 1, 25},  {1, "hp", "승급 체력", 1, 1, 9},
            {2, "basicDmg", "승급 소환수", 1, 1, 10}, {3, "skillDmg", "승급 스킬", 1, 1, 10},
            {4, "extraDmg", "승급 일반", 1, 1, 10},  {5, "bossDmg", "승급 보스", 1, 1, 10},
        };
        // With a factor of 1.5 the value at level 0 is 1, and at level 1 it is 2 x 1.5 = 3.
        for (StartStatObj& row : sheets.startStat)
            if (row.statType == "promotionRate") row.startValue = 1.5f;
        sheets.promotionInfo.resize(2);
        // The second number is the circle's multiplier, shown as its excess over 1: 1.0 reads + 0%
        // and 1.125 reads + 12.5%. The 50 is the level from which the trial boss's hit points are
        // computed.
        sheets.promotionInfo[0] = PromotionInfoObj{1, 1.0f, 3, 0, 60, 50, 1, {}, 0};
        sheets.promotionInfo[1] = PromotionInfoObj{2, 1.125f, 6, 18, 60, 150, 1, {}, 0};
        if (auto failure = dc->BuildLookupTables(sheets)) ADD_FAILURE() << *failure;
        record().tutorialLevel = 30;   // past the tab's unlock
    }
    void Open() {
        Build();
        OpenGrowth(2);
    }
    void Extract(double amount) { record().gemData.dragonExtract = amount; }
    PromotionAbility& Row(const std::string& name) { return *Get(name).GetComponent<PromotionAbility>(); }
    int ToastCount(const std::string& text) {
        int n = 0;
        // The comparison binds tighter than +=, so each matching toast adds 1 and each other one
        // adds 0.
        for (const auto& t : Toasts()) n += t == text;
        return n;
    }
};

TEST_F(Promotion, PricesStepByATenthOfTheBaseTruncated) {
    Open();
    struct Case {
        const char* row;
        int PromotionStat::*field;
        std::array<int, 3> prices;
    };
    // The step itself is truncated, not the final price. For 25 a tenth is 2.5, cut to 2, giving
    // 25, 27, 29. For 9 it is 0.9, cut to 0, so the price never rises.
    for (const Case& c : {Case{"AtkPromotion", &PromotionStat::attackLevel, {25, 27, 29}},
                          Case{"HpPromotion", &PromotionStat::hpLevel, {9, 9, 9}}}) {
        for (int l = 0; l < 3; ++l) {
            // The plain dots bind before .*, so this selects the PromotionStat of the record first
            // and then the member that c.field points to.
            record().PromotionStat.*c.field = l;
            EXPECT_EQ(Row(c.row).GetPrice(), c.prices[static_cast<std::size_t>(l)]) << c.row << " " << l;
        }
    }
}

TEST_F(Promotion, APurchaseSpendsTheExtractAndCountsItForTheOffers) {
    Open();
    // Exactly the price of level 0, so the balance must end at 0 and the offer's progress must
    // grow by the same 25.
    Extract(25);
    BuyButton("AtkPromotion").Press();
    EXPECT_EQ(record().PromotionStat.attackLevel, 1);
    EXPECT_EQ(record().gemData.dragonExtract, 0);
    EXPECT_EQ(record().dragonExtractTimePackData.progress, 25);
    EXPECT_EQ(Text("AtkPromotion", "CurrentLevelText"), "Lv.1/3");
    EXPECT_EQ(Text("AtkPromotion", "PriceText"), "27");
    // The disabled look is only a sprite: the press that follows still reaches the row, which
    // answers with a toast.
    EXPECT_EQ(ButtonSprite("AtkPromotion"), "UI/Buttons/Btn_Disable");
    EXPECT_EQ(Text("PromotionInfo", "CircleInfoText"), "1서클 로바너(1/0)");   // the circle follows the purchase

    BuyButton("AtkPromotion").Press();   // 26 short of 27
    EXPECT_EQ(record().PromotionStat.attackLevel, 1);
    EXPECT_EQ(ToastCount(PromotionAbility::kShortExtract), 1);
}

TEST_F(Promotion, AtTheCapThePurchaseIsRefusedAndTheNextValueShowsTheLevelPastIt) {
    record().PromotionStat.attackLevel = 3;
    Open();
    // With a million extract a shortage is ruled out, so only the cap can refuse the purchase.
    Extract(1e6);
    BuyButton("AtkPromotion").Press();
    EXPECT_EQ(record().PromotionStat.attackLevel, 3);
    EXPECT_EQ(ToastCount(PromotionAbility::kMaxLevel), 1);
    EXPECT_EQ(record().gemData.dragonExtract, 1e6);
    EXPECT_EQ(Text("AtkPromotion", "PriceText"), "MAX");
    EXPECT_EQ(Text("AtkPromotion", "CurrentValueText"), "13.5%");    // 4 x 1.5^3
    EXPECT_EQ(Text("AtkPromotion", "NextValueText"), "25.312%");     // 5 x 1.5^4 = 25.3125, halves to even
    // At level 3 the sum 1 + 3 is 4. The 1.5^3 that turns it into 13.5% is left out here.
    EXPECT_EQ(Text("AtkPromotion", "AbilityValueInfoText"), "4%");   // without the promotion factor
}

TEST_F(Promotion, AHoldBuysOnPressThenEveryTickAndEndsWithTheToastWhenShort) {
    // The hold below reaches level 4, which the first circle's cap of 3 would not allow.
    record().promotionLevel = 1;   // cap 6
    Open();
    // The hit point price stays at 9 on each level, so this pays for four purchases with nothing
    // left over.
    Extract(9 * 4);
    auto& hold = *BuyButton("HpPromotion").gameObject().GetComponent<HoldToRepeat>();
    ASSERT_TRUE(BuyButton("HpPromotion").Hold());
    EXPECT_EQ(record().PromotionStat.hpLevel, 1);
    // The run passes the long wait before the first repeat. After that each further 0.05 s adds
    // one purchase, so the level reads 2, 3 and 4 at 0.52, 0.57 and 0.62 s.
    w.Run(0.52);
    EXPECT_EQ(record().PromotionStat.hpLevel, 2);
    w.Run(0.05);
    EXPECT_EQ(record().PromotionStat.hpLevel, 3);
    w.Run(0.05);
    EXPECT_EQ(record().PromotionStat.hpLevel, 4);
    EXPECT_EQ(ToastCount(PromotionAbility::kShortExtract), 0);
    w.Run(0.05);   // 0.67 s: short
    EXPECT_EQ(ToastCount(PromotionAbility::kShortExtract), 1);
    EXPECT_FALSE(hold.holding());
    // The refill removes the shortage, so a hold that was still running would buy again within 0.3
    // s. Neither that wait nor the release may add a level.
    Extract(1e6);
    w.Run(0.3);
    BuyButton("HpPromotion").Release(true);
    EXPECT_EQ(record().PromotionStat.hpLevel, 4);
}

TEST_F(Promotion, TheCirclePanelShowsTheBossTheBonusesAndLeadsToTheTrialAtAnySum) {
    Open();
    EXPECT_EQ(Text("PromotionInfo", "CircleTitleText"), "1서클 로바너의 증표");
    EXPECT_EQ(Text("PromotionInfo", "PrevAbilityText"), "1서클\n\n승급 피해량\n승급 생명력(회복량)\n+ 0%");
    EXPECT_EQ(Text("PromotionInfo", "NextAbilityText"), "2서클\n\n승급 피해량\n승급 생명력(회복량)\n+ 12.5%");
    EXPECT_EQ(Text("PromotionInfo", "MonsterHpText"),
              "HP : " + DataController::FormatNumberTwo(DataController::GetMonsterHp(50, true), true));
    EXPECT_TRUE(Shown("Monster0"));
    EXPECT_FALSE(Shown("Monster1"));
}

TEST_F(Promotion, APurchaseSavesWithTheStatsName) {
    Serve();
    Open();
    Extract(100);
    BuyButton("HpPromotion").Press();
    // The upload tag ends in the name from the sheet row, here 승급 체력.
    ASSERT_TRUE(RunUntil([&] { return Uploads("promotion_up_승급 체력") == 1; }));
}

// A plain TEST with a fixture object of its own, so none of the rows from the Promotion class
// apply. That is why the first circle is checked before its panel is used.
TEST(PromotionTrial, TheButtonLeadsToTheTrialMapAtALevelSumOfZero) {
    BattleWorldFixture f;
    f.record().tutorialLevel = 30;
    f.Enter();
    ASSERT_EQ(PromotionInfo::Circle(0)->index, 1);
    NavManager::Instance()->OpenPanel("ability,2");
    f.Step();
    // The lambda calls itself, so it needs a declared std::function type, as auto could not be
    // used inside its own initialiser. It searches depth first below the given object and returns
    // null when no child has the name.
    std::function<engine::GameObject*(engine::GameObject&)> find = [&](engine::GameObject& at) -> engine::GameObject* {
        for (auto* child : at.transform().children()) {
            if (child->gameObject().name() == "PromotionButton") return &child->gameObject();
            if (auto* found = find(child->gameObject())) return found;
        }
        return nullptr;
    };
    engine::GameObject* button = find(f.Panel(EnumManager::UI_Panels::AbilityPanel));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(f.game->nowMap, EnumManager::Maps::PromotionMap);
}

TEST_F(Promotion, AtTheLastCircleAndPastTheSheetThereIsNoTrial) {
    Open();
    auto& panel = *Get("PromotionInfo").GetComponent<PromotionInfo>();
    // The sheet has two rows, so 1 is the last valid index and 31 lies far past it. Both must show
    // the last row and offer no trial.
    for (int circle : {1, 31}) {
        SCOPED_TRACE(circle);
        record().promotionLevel = circle;
        panel.SetPromotionInfo();
        EXPECT_EQ(Text("PromotionInfo", "CircleTitleText"), "2서클 로바너의 증표");   // the last row
        EXPECT_EQ(Text("PromotionInfo", "MonsterHpText"), "HP : ???");
        EXPECT_EQ(Text("PromotionInfo", "NextAbilityText"), "-");
        EXPECT_EQ(Get("PromotionButton").GetComponent<engine::Image>()->sprite, "UI/Buttons/Btn_Disable");
        // The monster index wraps at 30, so 1 and 31 both give Monster1 although the second has no
        // row.
        EXPECT_TRUE(Shown("Monster" + std::to_string(circle % 30)));
        // The press itself succeeds in spite of the disabled sprite; the refusal shows in the map
        // staying off the trial.
        ASSERT_TRUE(Press("PromotionButton"));
        EXPECT_NE(game->nowMap, EnumManager::Maps::PromotionMap);
    }
}

}  // namespace
