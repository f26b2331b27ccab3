/*
 * Drives the skill cards through the skill screen and compares what they show with what the record
 * holds. A test fills the record, opens the screen so the cards draw from it, then presses, holds
 * or directly calls a button handler and reads back texts, sprites, toasts and record fields. The
 * last case checks rounding, pricing and text formatting without a screen.
 */
#include "support/SkillScreenFixture.h"

#include "skills/ActiveSkillCard.h"
#include "skills/SkillGrowth.h"
#include "startup/RewardManager.h"

namespace {

class SkillCards : public SkillScreenFixture {
protected:
    void SetUp() override { Build(); }
    static std::string Card(int i) { return "ActiveSkillCard" + std::to_string(i); }
    // Counts the soul-stone refreshes raised while it lives.
    struct GemEars {
        // The handler is bound to this local object, so the destructor must take it out again or
        // the event would call into a dead one.
        GemEars() { EventManager::RefreshGemEvent.Add(this, &GemEars::Heard); }
        ~GemEars() { EventManager::RefreshGemEvent.Remove(this, &GemEars::Heard); }
        void Heard(EnumManager::Gems g) { soul += g == EnumManager::Gems::SoulStone; }
        int soul = 0;
    };
};

// A best index of 249 is one short of the required 250, so this is the locked side of the
// boundary; the next test sets 250 and finds the card open.
TEST_F(SkillCards, ALockedCardNamesTheStageLabelUntilTheBestStageReachesIt) {
    dc->unlockSkillInfos[3]._value = 250;
    record().maxStageIndex = 249;
    OpenSkills();
    EXPECT_TRUE(Below(Get(Card(3)), "UnlockPanel")->activeInHierarchy());
    EXPECT_EQ(Text(Card(3), "UnlockText"), "STAGE 3 - 51 이상 돌파 시 잠금 해제");
    EXPECT_EQ(Sprite(Card(3), "ReinforceButton"), "UI/Buttons/Btn_Disable");
    // The cover only advises: the acquire itself refuses with the lock text.
    Get(Card(3)).GetComponent<ActiveSkillCard>()->SetReinforceButton();
    toasts.Look();
    EXPECT_FALSE(skill(3).isOwn);
    EXPECT_EQ(toasts.Last(), "STAGE 3 - 51 이상 돌파 시 잠금 해제");
}

TEST_F(SkillCards, TheCoverLiftsOnceTheBestStageReachesTheUnlockIndex) {
    dc->unlockSkillInfos[3]._value = 250;
    record().maxStageIndex = 250;
    OpenSkills();
    EXPECT_FALSE(Below(Get(Card(3)), "UnlockPanel")->activeInHierarchy());
    EXPECT_EQ(Text(Card(3), "ReinforceButtonText"), "획득하기");
    EXPECT_EQ(Text(Card(3), "PriceText"), "0");
    EXPECT_EQ(Sprite(Card(3), "ReinforceButton"), "UI/Buttons/Btn_Purple");
}

TEST_F(SkillCards, AcquiringIsFreeLeavesLevelZeroAndStillRefreshesTheSoulStones) {
    record().gemData.soulStone = 500;
    OpenSkills();
    GemEars ears;
    ASSERT_TRUE(PressIn(Card(0), "ReinforceButton"));
    Step();
    EXPECT_TRUE(skill(0).isOwn);
    EXPECT_EQ(skill(0).level, 0);
    EXPECT_EQ(record().gemData.soulStone, 500);
    EXPECT_EQ(ears.soul, 1);
    EXPECT_TRUE(RewardManager::Instance()->RewardPopup->activeSelf());
    EXPECT_EQ(Text(Card(0), "ReinforceButtonText"), "강화하기");
    EXPECT_EQ(Sprite(Card(0), "EquipButton"), "UI/Buttons/Btn_Green");
    // Level 0 gives 30000% and a level adds 1000 points, which also yields the figure expected at
    // level 250 further down: 30000 + 250 x 1000 = 280000.
    EXPECT_EQ(Text(Card(0), "InfoText"), "공격력의 30000% 피해\n다음 레벨: 31000%");
}

TEST_F(SkillCards, AHoldOnAnUnownedSkillAcquiresOnceAndOnAnOwnedOneStopsAtTheFirstRefusal) {
    record().gemData.soulStone = 0;
    OpenSkills();
    // The hold outlasts the acquisition but must not run on into a reinforce step, which with no
    // stones would leave a refusal toast.
    HoldReinforce(Card(0), 1.5);
    EXPECT_TRUE(skill(0).isOwn);
    EXPECT_EQ(skill(0).level, 0);
    EXPECT_TRUE(toasts.seen.empty());

    HoldReinforce(Card(0), 1.5);
    EXPECT_EQ(skill(0).level, 0);
    EXPECT_EQ(Seen("영혼석이 부족합니다."), 1);

    // Stones for two steps (100 + 110): the hold takes both, then refuses once.
    record().gemData.soulStone = 215;
    // The balance goes 215, 115, 5, and the next step at 120 is refused, which ends the hold.
    // Progress counts the 210 stones spent, and the refusal total of 2 includes the one from the
    // previous hold.
    HoldReinforce(Card(0), 1.5);
    EXPECT_EQ(skill(0).level, 2);
    EXPECT_EQ(record().gemData.soulStone, 5);
    EXPECT_EQ(record().sumSkillLevel, 2);
    EXPECT_EQ(record().soulStoneTimePackData.progress, 210);
    EXPECT_EQ(Seen("영혼석이 부족합니다."), 2);
}

TEST_F(SkillCards, EachCapRefusesWithItsOwnMessageAndTheGradeCapsOpenFromGradeTen) {
    struct Case {
        int transcend, grade, level;
        const char* toast;   // nullptr: the step goes through
    };
    // At grade 13 the first two rows are capped by the transcend level alone: 100 at transcend 0,
    // 200 at transcend 2. With transcend 3 the grade decides: 250 at grade 9, 400 at 12 and 450 at
    // 13, where 449 still takes its last step.
    const Case cases[] = {
        {0, 13, 100, "스킬 각성 후 강화할 수 있습니다."},
        {2, 13, 200, "스킬 각성 후 강화할 수 있습니다."},
        {3, 9, 250, "소환수 각성 후 강화할 수 있습니다."},
        {3, 10, 250, nullptr},                      // maxLevel2 300 lies above lockLevel[3]
        {3, 12, 400, "소환수 각성 후 강화할 수 있습니다."},
        {3, 13, 450, "최대 레벨입니다."},
        {3, 13, 449, nullptr},
    };
    OpenSkills();
    auto& card = *Get(Card(0)).GetComponent<ActiveSkillCard>();
    for (const Case& c : cases) {
        skill(0) = {true, c.level, c.transcend};
        record().summonSkillIndex = c.grade;
        // Plenty of stones, so a shortage cannot refuse the step in place of the cap.
        record().gemData.soulStone = 1e9;
        toasts.seen.clear();
        card.SetReinforceButton();
        toasts.Look();
        SCOPED_TRACE(testing::Message() << "t " << c.transcend << " g " << c.grade << " L " << c.level);
        if (c.toast) {
            EXPECT_EQ(toasts.Last(), c.toast);
            EXPECT_EQ(skill(0).level, c.level);
        } else {
            EXPECT_TRUE(toasts.seen.empty());
            EXPECT_EQ(skill(0).level, c.level + 1);
        }
    }
}

TEST_F(SkillCards, ExactlyThePriceInSoulStonesBuysTheStepAndLeavesNothing) {
    skill(1) = {true, 3, 0};
    const int price = 150 + 15 * 3;
    record().gemData.soulStone = price;
    OpenSkills();
    EXPECT_EQ(Text(Card(1), "PriceText"), std::to_string(price));
    EXPECT_EQ(Sprite(Card(1), "ReinforceButton"), "UI/Buttons/Btn_Purple");
    ASSERT_TRUE(PressIn(Card(1), "ReinforceButton"));
    EXPECT_EQ(skill(1).level, 4);
    EXPECT_EQ(record().gemData.soulStone, 0);
    // The next step costs 150 + 15 x 4 = 210 against a balance of 0, so the button has to be
    // redrawn as disabled right after the purchase.
    EXPECT_EQ(Sprite(Card(1), "ReinforceButton"), "UI/Buttons/Btn_Disable");
}

TEST_F(SkillCards, AtTheCapTheCardShowsTheCapFormAndMaxOnlyAtTheLastGrade) {
    skill(0) = {true, 250, 3};
    record().summonSkillIndex = 9;
    OpenSkills();
    EXPECT_EQ(Text(Card(0), "MaxLevelText"), "Max Lv.250");
    EXPECT_EQ(Text(Card(0), "InfoText"), "공격력의 280000% 피해");
    // A higher grade can still raise this cap, so the card keeps showing the next price, 2600,
    // instead of MAX.
    EXPECT_EQ(Text(Card(0), "PriceText"), std::to_string(100 + 10 * 250));
    EXPECT_EQ(Sprite(Card(0), "ReinforceButton"), "UI/Buttons/Btn_Disable");
    CloseSkills();
    skill(0).level = 450;
    record().summonSkillIndex = 13;
    OpenSkills();
    EXPECT_EQ(Text(Card(0), "MaxLevelText"), "Max Lv.450");
    EXPECT_EQ(Text(Card(0), "PriceText"), "MAX");
}

TEST_F(SkillCards, EquippingNeedsTheSkillAndOpensTheEditorForIt) {
    OpenSkills();
    ASSERT_TRUE(PressIn(Card(2), "EquipButton"));
    EXPECT_EQ(toasts.Last(), "스킬 획득 후 장착할 수 있습니다.");
    EXPECT_FALSE(Shown("SkillPresetPanel"));
    // Ownership changes while the screen stays open, so the handler must read the record at press
    // time.
    skill(2).isOwn = true;
    ASSERT_TRUE(PressIn(Card(2), "EquipButton"));
    EXPECT_EQ(skills->selectSkillIndex, 2);
    EXPECT_TRUE(Shown("SkillPresetPanel"));
}

TEST(SkillGrowthRules, EffectValuesRoundHalfToEvenAndPricesWrapInThirtyTwoBits) {
    EXPECT_EQ(SkillGrowth::Rounded(SkillGrowth::Value(0.12345f, 0, 0), 2), "12.35");   // 12.345 in single precision lies above
    EXPECT_EQ(SkillGrowth::Rounded(2.5, 0), "2");
    EXPECT_EQ(SkillGrowth::Rounded(3.5, 0), "4");
    EXPECT_EQ(SkillGrowth::Price(100, 10, 7), 170);
    // The sum is 2147483648, one past the largest int, and wraps to the smallest. The subtraction
    // is needed because that literal does not fit an int.
    EXPECT_EQ(SkillGrowth::Price(2147483647, 1, 1), -2147483647 - 1);
    // Substitution is a single pass: the {1} brought in by argument 0 is not expanded again, and
    // {3}, which has no argument, stays as written.
    EXPECT_EQ(SkillGrowth::Format("{0} / {1} / {0} {3}", {"{1}", "b"}), "{1} / b / {1} {3}");
}

}  // namespace
