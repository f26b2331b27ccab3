/*
 * Drives the card that raises skill 0 through its three steps, each paid with spare equipment.
 * Setup opens the skill menu on the transcend cards; a test then edits the record, refreshes the
 * card and presses its button or calls Transcend directly. The direct calls matter because the
 * card can be out of date: Transcend has to check the lock, the last level and the live item
 * counts itself. After each refusal the record is read back to show that nothing was spent or
 * raised.
 */
#include "support/SkillScreenFixture.h"

#include "core/GameData.h"
#include "skills/TranscendSkillCard.h"
#include "startup/RewardManager.h"

#include "engine/ui/Text.h"

namespace {

// Skill 0 needs a staff, a book and a hat: items 24, 28 and 32 for its three steps.
class TranscendCards : public SkillScreenFixture {
protected:
    // Opens the cards before the test body runs, so later changes to the record show only after
    // Refresh or another opening. The frame at the end lets the card settle.
    void SetUp() override {
        Build();
        OpenSkills();
        ASSERT_TRUE(Press("TranscendCardsButton"));
        Step();
    }
    TranscendSkillCard& card() { return *Get("TranscendSkillCard0").GetComponent<TranscendSkillCard>(); }
    std::string T(const std::string& child) { return Text("TranscendSkillCard0", child); }
    float Alpha(const char* info) { return Below(Get("TranscendSkillCard0"), info)->GetComponent<engine::Text>()->alpha(); }
    // Fills just the three kinds that skill 0 asks for, at one item index.
    void Spares(int e, int count) {
        record().StaffDatas[static_cast<std::size_t>(e)].itemCount = count;
        record().BookDatas[static_cast<std::size_t>(e)].itemCount = count;
        record().HatDatas[static_cast<std::size_t>(e)].itemCount = count;
    }
    // Redraws the card from the record, then runs a frame so that texts and sprites can be read.
    void Refresh() {
        card().SetTranscendSkillInfo();
        Step();
    }
};

TEST_F(TranscendCards, OneSpareOfEachItemTranscendsLeavesNoneAndShowsTheNextStep) {
    Spares(24, 1);
    Refresh();
    // Spare copies over copies needed. After the step the card asks for item 28 and shows 0 / 1.
    EXPECT_EQ(T("CountText"), "1 / 1");
    EXPECT_EQ(T("GradeText"), "전설");
    EXPECT_EQ(Sprite("TranscendSkillCard0", "TranscendButton"), "UI/Buttons/Btn_Red");
    ASSERT_TRUE(PressIn("TranscendSkillCard0", "TranscendButton"));
    EXPECT_EQ(skill(0).transcendLevel, 1);
    EXPECT_EQ(record().StaffDatas[24].itemCount, 0);
    EXPECT_EQ(record().BookDatas[24].itemCount, 0);
    EXPECT_EQ(record().HatDatas[24].itemCount, 0);
    EXPECT_EQ(toasts.Last(), "스킬 각성 성공");
    ASSERT_EQ(RewardManager::Instance()->RewardItemDatas.size(), 1u);
    EXPECT_EQ(RewardManager::Instance()->RewardItemDatas[0].transcendSkillLevel, 1);
    // The next step asks for item 28, none of which is spare.
    EXPECT_EQ(T("NeedLevelInfoText"), "Max Lv. 150");
    EXPECT_EQ(T("CurrentLevelText"), "Lv. 1");
    EXPECT_EQ(T("GradeText"), "신화");
    EXPECT_EQ(T("CountText"), "0 / 1");
    EXPECT_EQ(Sprite("TranscendSkillCard0", "TranscendButton"), "UI/Buttons/Btn_Disable");
    // The text of the step reached turns opaque, while the two still ahead stay dim.
    EXPECT_EQ(Alpha("InfoText1"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("InfoText2"), TranscendSkillCard::kDimAlpha);
    EXPECT_FLOAT_EQ(Alpha("InfoText3"), TranscendSkillCard::kDimAlpha);
}

TEST_F(TranscendCards, AnEquippedItemWithoutASpareCopyCountsAsMissing) {
    Spares(24, 1);
    // The staff is owned and worn, but its itemCount of 0 means there is no copy to give. Worn
    // equipment is not used up.
    record().StaffDatas[24] = {.level = 5, .isOwn = true, .isUse = true, .itemCount = 0};
    record().equipStaffIndex = 24;
    Refresh();
    EXPECT_EQ(Sprite("TranscendSkillCard0", "TranscendButton"), "UI/Buttons/Btn_Disable");
    // Called directly, because the button is already grey and the check inside Transcend is what
    // matters here.
    card().Transcend();
    toasts.Look();
    EXPECT_EQ(toasts.Last(), "각성에 필요한 장비가 부족합니다.");
    EXPECT_EQ(skill(0).transcendLevel, 0);
    // The book was available and is still there, so a refusal takes none of the items.
    EXPECT_EQ(record().BookDatas[24].itemCount, 1);
}

TEST_F(TranscendCards, TheTranscendReadsTheLiveCountsSoNoneGoesBelowZero) {
    Spares(24, 1);
    Refresh();
    // The card was drawn with one hat. Going by that drawn count would take the hat to -1.
    record().HatDatas[24].itemCount = 0;   // spent elsewhere while the card stays open
    card().Transcend();
    toasts.Look();
    EXPECT_EQ(toasts.Last(), "각성에 필요한 장비가 부족합니다.");
    EXPECT_EQ(record().HatDatas[24].itemCount, 0);
    EXPECT_EQ(record().StaffDatas[24].itemCount, 1);
    EXPECT_EQ(skill(0).transcendLevel, 0);
}

TEST_F(TranscendCards, AfterTheLastLevelThePanelHidesEveryTextIsOpaqueAndTheButtonRefuses) {
    // Three is the last step, so there is nothing left to pay for and the item panel has no use.
    skill(0).transcendLevel = 3;
    Refresh();
    EXPECT_EQ(T("NeedLevelInfoText"), "");
    EXPECT_FALSE(Below(Get("TranscendSkillCard0"), "NeedEquipPanel")->activeSelf());
    for (const char* info : {"InfoText1", "InfoText2", "InfoText3"}) EXPECT_EQ(Alpha(info), 1.0f) << info;
    EXPECT_EQ(T("InfoText3"), "[ Lv.3 ] " + GameData::transcendSkillInfo()[0].skillInfo[2]);
    card().Transcend();
    toasts.Look();
    EXPECT_EQ(toasts.Last(), "마지막 레벨입니다.");
    EXPECT_EQ(skill(0).transcendLevel, 3);
}

TEST_F(TranscendCards, AKindOutsideTheEightWordsShowsNoCellAndIsNotRequired) {
    // A copy of the shipped row, so the change stays in this test. The card keeps a pointer to it,
    // so the row must outlive the calls on the card below.
    auto row = GameData::transcendSkillInfo()[0];
    row.equipTypes = {"wand", "staff"};
    card().data = &row;
    record().StaffDatas[24].itemCount = 1;
    Refresh();
    // The unknown kind comes first in the row, yet the staff takes Cell0 and the only count.
    // Unknown kinds are left out and leave no gap.
    EXPECT_EQ(card().equipCountArray, std::vector<int>{1});
    EXPECT_TRUE(Below(Get("TranscendSkillCard0"), "Cell0")->activeSelf());
    EXPECT_FALSE(Below(Get("TranscendSkillCard0"), "Cell1")->activeSelf());
    card().Transcend();
    EXPECT_EQ(skill(0).transcendLevel, 1);
    EXPECT_EQ(record().StaffDatas[24].itemCount, 0);
}

TEST_F(TranscendCards, ALockedCardShowsTheRawStageIndexAndItsTranscendRefuses) {
    // The card has to be shown again to pick up the new unlock condition, so the menu is closed
    // before the change and opened after it.
    CloseSkills();
    dc->unlockSkillInfos[0]._value = 250;
    record().maxStageIndex = 10;
    // The items are there, so the lock alone can cause the refusal: stage 10 is below the required
    // 250.
    Spares(24, 1);
    OpenSkills();
    ASSERT_TRUE(Press("TranscendCardsButton"));
    Step();
    EXPECT_EQ(T("UnlockText"), "STAGE 250 이상 돌파 시 잠금 해제");
    card().Transcend();
    toasts.Look();
    EXPECT_EQ(toasts.Last(), "STAGE 250 이상 돌파 시 잠금 해제");
    EXPECT_EQ(skill(0).transcendLevel, 0);
    EXPECT_EQ(record().StaffDatas[24].itemCount, 1);
}

}  // namespace
