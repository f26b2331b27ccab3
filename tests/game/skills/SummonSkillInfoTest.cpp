/*
 * Drives the summon tab through its buttons and its view's methods, and checks the texts, toasts
 * and saved record that result. A test first writes grade, level, stones and spare items straight
 * into the record, then opens the tab, which draws from it. Reinforcing spends stones for levels
 * up to the ceiling of the grade, and awakening spends one spare of five item kinds to raise that
 * ceiling. The combined skill level and the awakening track are both worked out from the summon
 * level. Many checks change the record while the tab is open, to show that actions read live
 * values and not what was drawn.
 */
#include "support/SkillScreenFixture.h"

#include "skills/SummonSkillInfo.h"
#include "skills/SummonSkillPanel.h"
#include "startup/NavManager.h"

#include "engine/ui/Slider.h"

namespace {

// Shipped rows: grade g ends at sumLevel 100, 300, 600, 1000, 1500, 2100, ...; its awakening
// takes item 4 + 2g of the staff, book, hat, glove and robe.
class SummonLine : public SkillScreenFixture {
protected:
    // Builds the screen but leaves it closed, so that each test can fill the record before
    // OpenSkills draws it.
    void SetUp() override { Build(); }
    SummonSkillInfo& view() { return *Get("SummonSkillInfo").GetComponent<SummonSkillInfo>(); }
    std::string V(const std::string& child) { return Text("SummonSkillInfo", child); }
    // Gives the same item index e the same spare count in all five lists, since one awakening
    // takes one of each kind.
    void Spares(int e, int count) {
        for (auto* list : {&record().StaffDatas, &record().BookDatas, &record().HatDatas, &record().GloveDatas,
                           &record().RobeDatas})
            (*list)[static_cast<std::size_t>(e)].itemCount = count;
    }
    // Writes the record only and redraws nothing. Call it before OpenSkills when a test reads
    // texts; an action called afterwards sees the new values anyway.
    void Line(int grade, int level, double stones) {
        record().summonSkillIndex = grade;
        record().summonSkillLevel = level;
        record().gemData.summonStone = stones;
    }
};

// Grade 4 ends at level 1500 and its awakening takes item 4 + 2 x 4 = 12, so one spare of each
// kind is just enough.
TEST_F(SummonLine, AtTheCeilingOfGradeFourReinforceIsGreyAndAwakeningRedThenTheLineGoesOn) {
    Line(4, 1500, 1e6);
    Spares(12, 1);
    OpenSkills(1);
    EXPECT_EQ(V("LevelText"), "Lv. 1500");
    EXPECT_EQ(V("MaxLevelText"), "각성 필요 Lv : 1500");
    EXPECT_EQ(V("PriceText"), "MAX");
    EXPECT_EQ(Sprite("SummonSkillInfo", "ReinforceButton"), "UI/Buttons/Btn_Disable");
    EXPECT_EQ(Sprite("SummonSkillInfo", "TranscendButton"), "UI/Buttons/Btn_Red");
    // Both figures belong to level 1500: 930000 is 6 x 155000 and 1085000 is 7 x 155000, so the
    // gain shown comes from the grade alone.
    EXPECT_EQ(V("InfoText"), "공격력의 930000% 피해\n다음: 1085000%");   // the next grade at the same level

    ASSERT_TRUE(PressIn("SummonSkillInfo", "TranscendButton"));
    ASSERT_TRUE(Shown("SummonTranscendPanel"));
    EXPECT_EQ(Text("SummonTranscendPanel", "CountText"), "1 / 1");
    ASSERT_TRUE(PressIn("SummonTranscendPanel", "TranscendConfirmButton"));
    EXPECT_FALSE(Shown("SummonTranscendPanel"));
    EXPECT_EQ(record().summonSkillIndex, 5);
    // Awakening raises the grade and leaves the level, which now lies below the new ceiling of
    // 2100, so reinforcing works again.
    EXPECT_EQ(record().summonSkillLevel, 1500);
    EXPECT_EQ(record().RobeDatas[12].itemCount, 0);
    EXPECT_TRUE(Shown("TranscendCompletePanel"));
    Run(2.1);
    EXPECT_EQ(Text("TranscendCompletePanel", "TranscendGrade"), "등급 : A");
    EXPECT_TRUE(Below(Get("TranscendCompletePanel"), "CloseButton")->activeSelf());

    ASSERT_TRUE(PressIn("SummonSkillInfo", "ReinforceButton"));
    EXPECT_EQ(record().summonSkillLevel, 1501);
    // The price uses the level before the step and the rate of the new grade 5: 35 + 6 x 1500 =
    // 9035 stones.
    EXPECT_EQ(record().gemData.summonStone, 1e6 - (35 + 6 * 1500));
    EXPECT_EQ(V("MaxLevelText"), "각성 필요 Lv : 2100");
}

TEST_F(SummonLine, EveryRefusalToastsOnceAndChangesNothing) {
    struct Case {
        int grade, level;
        double stones;
        int spares;
        void (SummonSkillInfo::*action)();
        const char* toast;
    };
    // Each row leaves one reason to refuse. Level 1000 is below the ceiling of 1500, so only the
    // missing stones stop it; 1499 is a single level short; the last row has level and stones but
    // no spares. Grade 13 at 10500 is the end of the line for both buttons.
    const Case cases[] = {
        {4, 1500, 1e9, 1, &SummonSkillInfo::ReinforceButton, "각성 후 강화할 수 있습니다."},
        {13, 10500, 1e9, 1, &SummonSkillInfo::ReinforceButton, "마지막 레벨입니다."},
        {4, 1000, 0, 1, &SummonSkillInfo::ReinforceButton, "소환석이 부족합니다."},
        {13, 10500, 1e9, 1, &SummonSkillInfo::TranscendButton, "더 이상 각성할 수 없습니다."},
        {4, 1499, 1e9, 1, &SummonSkillInfo::Transcend, "소환수 레벨이 부족합니다."},
        {4, 1500, 1e9, 0, &SummonSkillInfo::Transcend, "각성 재료가 부족합니다."},
    };
    OpenSkills(1);
    for (const Case& c : cases) {
        Line(c.grade, c.level, c.stones);
        // Grade 4 gives item 12. Grade 13 has no further awakening, so the index is capped at 4 +
        // 2 x 12 = 28.
        Spares(4 + 2 * std::min(c.grade, 12), c.spares);
        toasts.seen.clear();
        (view().*c.action)();
        toasts.Look();
        SCOPED_TRACE(c.toast);
        // Comparing the whole list fails on a missing toast, a wrong one or a second one. The list
        // was cleared just before the action, so earlier rows cannot add to it.
        EXPECT_EQ(toasts.seen, std::vector<std::string>{c.toast});
        EXPECT_EQ(record().summonSkillIndex, c.grade);
        EXPECT_EQ(record().summonSkillLevel, c.level);
        EXPECT_EQ(record().gemData.summonStone, c.stones);
    }
}

TEST_F(SummonLine, TheConfirmReadsTheLiveCountsAndAWornStaffWithoutASpareIsMissing) {
    Line(4, 1500, 0);
    Spares(12, 1);
    OpenSkills(1);
    view().TranscendButton();
    EXPECT_EQ(view().equipCountArray, (std::array<int, 5>{1, 1, 1, 1, 1}));
    // The panel has already counted one spare of each kind. Replacing the staff by a worn one with
    // itemCount 0 makes that count stale, and Transcend must go by the record.
    record().StaffDatas[12] = {.level = 3, .isOwn = true, .isUse = true, .itemCount = 0};   // worn meanwhile
    view().Transcend();
    toasts.Look();
    EXPECT_EQ(toasts.Last(), "각성 재료가 부족합니다.");
    EXPECT_EQ(record().summonSkillIndex, 4);
    // All five kinds are checked before any is taken, so the missing staff costs no book.
    EXPECT_EQ(record().BookDatas[12].itemCount, 1);
}

TEST_F(SummonLine, AHoldThatRunsOutOfStonesToastsOnceAndStops) {
    Line(0, 0, 10 + 11 + 12);   // three steps: 10, 11, 12
    OpenSkills(1);
    // The stones run out after the third step, while the button is still held. The rest of the
    // hold must neither add a level nor repeat the toast.
    HoldReinforce("SummonSkillInfo", 1.5);
    EXPECT_EQ(record().summonSkillLevel, 3);
    EXPECT_EQ(record().gemData.summonStone, 0);
    // The time pack progress counts the stones spent: 10 + 11 + 12 = 33.
    EXPECT_EQ(record().summonStoneTimePackData.progress, 33);
    EXPECT_EQ(Seen("소환석이 부족합니다."), 1);
}

// 150 skill steps plus 2 x 30 summon levels make 210. At 100 per combined level that is level 2
// with 10 of 100 left over, and the bonus compounds: 1.115 x 1.115 - 1 = 24.32%.
TEST_F(SummonLine, TheCombinedLevelCountsSkillStepsAndTwiceTheSummonLevel) {
    record().sumSkillLevel = 150;
    Line(0, 30, 0);
    OpenSkills(1);
    EXPECT_EQ(V("ReinforceTitleText"), "스킬 통합 Lv. 2<color=#C1B2F3><size=24>  |  통합 스킬 피해량 + " +
                                           DataController::AbilityFormat(BigValue((1.115 * 1.115 - 1) * 100), 3) + "%");
    EXPECT_NE(V("ReinforceTitleText").find("+ 24.32"), std::string::npos);
    EXPECT_EQ(Below(Get("SummonSkillInfo"), "ReinforceSlider")->GetComponent<engine::Slider>()->value(), 10);
    EXPECT_EQ(V("ReinforceExpText"), "EXP : 10 / 100");
}

TEST_F(SummonLine, TheTrackRefreshesWhenShownFromTheLiveLevelAndEndsAtMax) {
    // The first two track steps take 25 and 80 levels, so 110 - 25 - 80 leaves the 5 of 150 shown
    // in the title.
    Line(0, 110, 0);
    record().transcendSummonLevel = 2;
    OpenSkills(1);
    EXPECT_EQ(Text("SummonSkillPanel", "TitleText"), "소환수 각성 Lv.2<color=#C1B2F3><size=24>  |  EXP : 5 / 150</size>");
    auto& track = *Get("SummonSkillPanel").GetComponent<SummonSkillPanel>();
    track.LevelUp();
    toasts.Look();
    EXPECT_EQ(toasts.Last(), "소환수 레벨이 부족합니다.");
    record().summonSkillLevel = 255;   // 25 + 80 + 150: enough without a refresh between
    track.LevelUp();
    EXPECT_EQ(record().transcendSummonLevel, 3);

    record().transcendSummonLevel = 6;
    record().summonSkillLevel = 99999;
    // The title and button are redrawn on showing, so the tab is closed and opened again after the
    // record was changed directly.
    CloseSkills();
    OpenSkills(1);
    EXPECT_EQ(Text("SummonSkillPanel", "TitleText"), "소환수 각성 Lv.6<color=#C1B2F3><size=24>  |  EXP : MAX</size>");
    EXPECT_EQ(Sprite("SummonSkillPanel", "LevelUpButton"), "UI/Buttons/Btn_Disable");
    toasts.seen.clear();
    track.LevelUp();
    toasts.Look();
    EXPECT_EQ(toasts.Last(), "마지막 레벨입니다.");
    EXPECT_EQ(record().transcendSummonLevel, 6);
}

}  // namespace

namespace {

// The number after the comma picks the tab: 1 for summons, 0 for skills. The second call comes
// with the menu already open and must switch the tab.
TEST_F(SummonLine, TheGuidePathsOpenTheSkillMenuOnEitherTab) {
    NavManager::Instance()->OpenPanel("skill,1");
    Step();
    EXPECT_TRUE(Shown("SkillPanel"));
    EXPECT_TRUE(Shown("SummonSkillInfo"));
    EXPECT_FALSE(Shown("ActiveSkillCard0"));
    NavManager::Instance()->OpenPanel("skill,0");
    Step();
    EXPECT_TRUE(Shown("ActiveSkillCard0"));
    EXPECT_FALSE(Shown("SummonSkillInfo"));
}

}  // namespace
