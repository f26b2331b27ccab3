/*
 * Tests the two loadout editors, one for active skills and one for summons, from opening on a card
 * to storing the result. An editor works on its own copy, fixedSkillPreset, where -1 marks an
 * empty slot; slot and reset buttons change that copy, and the complete button writes it to the
 * record. Most cases press buttons on the skill screen, while the SummonLoadout ones create the
 * summon editor on a battle field to see its effect on live creatures and cooldowns.
 */
#include "StrikeFixture.h"
#include "support/SkillScreenFixture.h"

#include "core/ObjectPoolManager.h"
#include "skills/EquipSummon.h"
#include "skills/EquipSummonPanel.h"
#include "skills/SkillPresetPanel.h"
#include "skills/SummonController.h"

#include "engine/ui/Input.h"

namespace {

using Slots = std::vector<int>;

class Loadouts : public SkillScreenFixture {
protected:
    void SetUp() override {
        Build();
        // Owned before the screen opens, because an unowned skill refuses to equip with a toast
        // and the editor would stay shut.
        for (int i = 0; i < 14; ++i) skill(i).isOwn = true;
        OpenSkills();
    }
    SkillPresetPanel& editor() { return *Get("SkillPresetPanel").GetComponent<SkillPresetPanel>(); }
    // A failed ASSERT here leaves just this helper, not the calling test, which then runs on with
    // the editor still closed.
    void Equip(int s) { ASSERT_TRUE(PressIn("ActiveSkillCard" + std::to_string(s), "EquipButton")); }
    bool Marked(const char* panel, int j) {
        return Below(Get(panel), "SkillSlot" + std::to_string(j))->transform().Find("SelectButtonPanel")->gameObject().activeSelf();
    }
    float IconAlpha(const char* panel, int j) {
        return Below(*Below(Get(panel), "SkillSlot" + std::to_string(j)), "SkillImage")
            ->GetComponent<engine::Image>()
            ->alpha();
    }
    // Press and release are queued in separate frames, so the game sees the key go down and it is
    // not left held for later steps.
    void BackPress() {
        auto& input = engine::Input::Of(w.world());
        input.QueueKey(engine::KeyCode::Escape, true);
        Step();
        input.QueueKey(engine::KeyCode::Escape, false);
        Step();
    }
};

TEST_F(Loadouts, OpeningForASkillFurtherDownMovesItToTheFirstFreeSlot) {
    record().skillPreset_1 = {4, -1, 6, 9};
    // Skill 9 sits in slot 3 and the first free slot is 1, so opening moves it there and empties
    // slot 3, turning {4, -1, 6, 9} into {4, 9, 6, -1}. A skill is never held twice in the copy.
    Equip(9);
    EXPECT_EQ(editor().fixedSkillPreset, (LoadoutEditor::Slots{4, 9, 6, -1}));
    EXPECT_TRUE(Marked("SkillPresetPanel", 1));
    EXPECT_EQ(IconAlpha("SkillPresetPanel", 3), 0);
    EXPECT_EQ(Sprite("SkillSlot1", "SkillImage"), "UI/SkillIcon/9");
    // Another slot moves it again; Complete stores the result in the shown preset.
    ASSERT_TRUE(PressIn("SkillPresetPanel", "SkillSlot0"));
    // Choosing slot 0 overwrites skill 4, which is dropped rather than moved, and slot 1 goes back
    // to empty.
    EXPECT_EQ(editor().fixedSkillPreset, (LoadoutEditor::Slots{9, -1, 6, -1}));
    ASSERT_TRUE(PressIn("SkillPresetPanel", "CompleteButton"));
    EXPECT_EQ(record().skillPreset_1, (Slots{9, -1, 6, -1}));
    EXPECT_FALSE(Shown("SkillPresetPanel"));
    EXPECT_EQ(skills->SkillInfos[0]->skillIndex, 9);
    // Storing the preset that the bar is using also reloads the bar, and the newly placed skill
    // starts on its full cooldown instead of ready to cast.
    EXPECT_EQ(skills->ButtonCooltimes[0], SkillController::FullCooltime(9));
}

TEST_F(Loadouts, WithEveryActiveSlotTakenNoSlotIsChosen) {
    record().skillPreset_1 = {1, 2, 3, 4};
    // Skill 9 is in no slot and none is free, so the copy stays as it was until the player picks a
    // slot to replace.
    Equip(9);
    EXPECT_EQ(editor().fixedSkillPreset, (LoadoutEditor::Slots{1, 2, 3, 4}));
    for (int j = 0; j < 4; ++j) EXPECT_FALSE(Marked("SkillPresetPanel", j));
}

TEST_F(Loadouts, CompletingAnotherTabWithoutChoosingASlotTakesTheSkillOutOfThatPreset) {
    record().skillPreset_1 = {-1, -1, -1, -1};
    record().skillPreset_2 = {5, 7, -1, 2};
    Equip(7);
    // Changing the tab drops the placement made for preset 1 and loads preset 2. Skill 7 is lifted
    // out of slot 1 there, and since no new slot is chosen before completing, {5, 7, -1, 2} is
    // stored as {5, -1, -1, 2}.
    ASSERT_TRUE(PressIn("SkillPresetPanel", "PresetButton1"));
    EXPECT_EQ(skills->selectPresetIndex, 1);
    ASSERT_TRUE(PressIn("SkillPresetPanel", "CompleteButton"));
    EXPECT_EQ(record().skillPreset_2, (Slots{5, -1, -1, 2}));
    EXPECT_EQ(record().skillPreset_1, (Slots{-1, -1, -1, -1}));
    EXPECT_EQ(skills->SkillInfos[0]->skillIndex, -1);   // the bar still casts preset 1
}

TEST_F(Loadouts, ResetThenASlotAndCompleteStoreOnlyTheChosenSkill) {
    record().skillPreset_1 = {1, 2, 3, 4};
    Equip(8);
    ASSERT_TRUE(PressIn("SkillPresetPanel", "ResetButton"));
    EXPECT_EQ(record().skillPreset_1, (Slots{1, 2, 3, 4}));   // nothing stored before Complete
    ASSERT_TRUE(PressIn("SkillPresetPanel", "SkillSlot2"));
    ASSERT_TRUE(PressIn("SkillPresetPanel", "CompleteButton"));
    EXPECT_EQ(record().skillPreset_1, (Slots{-1, -1, 8, -1}));
}

TEST_F(Loadouts, TheBackKeyClosesTheEditorAloneAndDiscardsItsChoice) {
    record().skillPreset_1 = {-1, -1, -1, -1};
    Equip(3);
    int closes = 0;
    struct Ear {
        int* n;
        void Heard() { ++*n; }
    } ear{&closes};
    EventManager::CloseUIEvent.Add(&ear, &Ear::Heard);
    BackPress();
    // The listener lives on this test's stack, so it is removed before the test can end.
    EventManager::CloseUIEvent.Remove(&ear, &Ear::Heard);
    EXPECT_FALSE(Shown("SkillPresetPanel"));
    EXPECT_TRUE(Shown("SkillPanel"));
    // One key press must raise one close: the editor goes and the skill panel under it stays. The
    // placement of skill 3 existed in the copy alone and is lost.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(record().skillPreset_1, (Slots{-1, -1, -1, -1}));
}

TEST_F(Loadouts, AtGradeZeroEverySummonCardIsLockedAndRefusesToEquip) {
    record().summonSkillIndex = 0;
    // The grade was changed after SetUp had opened the screen, so it is reopened for the cards to
    // redraw, this time on the summon tab.
    CloseSkills();
    OpenSkills(1);
    for (int k = 0; k < 14; ++k) {
        const std::string card = "EquipSummon" + std::to_string(k);
        EXPECT_TRUE(Below(Get(card), "UnlockPanel")->activeSelf()) << card;
        EXPECT_EQ(Sprite(card, "EquipButton"), "UI/Buttons/Btn_Disable");
    }
    EXPECT_EQ(Text("EquipSummon0", "UnlockText"), "정령 F 각성 시 해금");
    Get("EquipSummon0").GetComponent<EquipSummon>()->SetEquipButton();
    toasts.Look();
    EXPECT_EQ(toasts.Last(), "정령 F 각성 시 장착 가능");
    EXPECT_FALSE(Shown("EquipSummonPanel"));
}

TEST_F(Loadouts, TheSummonEditorPlacesTheChosenSummonAndCompleteRaisesTheThreeEventsInOrder) {
    record().summonSkillIndex = 4;
    record().equipSummon = {3, -1, 1, -1};
    CloseSkills();
    OpenSkills(1);
    EXPECT_TRUE(Below(Get("EquipSummon1"), "EquippedMark")->activeSelf());
    EXPECT_FALSE(Below(Get("EquipSummon2"), "EquippedMark")->activeSelf());
    EXPECT_EQ(Sprite("EquipSummon2", "EquipButton"), "UI/Buttons/Btn_Red");
    ASSERT_TRUE(PressIn("EquipSummon1", "EquipButton"));
    auto& summons = *Get("EquipSummonPanel").GetComponent<EquipSummonPanel>();
    // The same placement rule as for skills: summon 1 moves from slot 2 to the first free slot, 1.
    EXPECT_EQ(summons.fixedSkillPreset, (LoadoutEditor::Slots{3, 1, -1, -1}));
    EXPECT_EQ(Below(*Below(Get("EquipSummonPanel"), "SkillSlot1"), "SkillImage")->GetComponent<engine::Image>()->sprite,
              "SkillIcon/Summon/1");

    std::vector<std::string> order;
    struct Ear {
        std::vector<std::string>* order;
        void Equip() { order->push_back("EquipSummon"); }
        void Despawn() { order->push_back("DespawnSummon"); }
        void Spawn() { order->push_back("SpawnSummon"); }
    } ear{&order};
    EventManager::EquipSummonEvent.Add(&ear, &Ear::Equip);
    EventManager::DespawnSummonEvent.Add(&ear, &Ear::Despawn);
    EventManager::SpawnSummonEvent.Add(&ear, &Ear::Spawn);
    ASSERT_TRUE(PressIn("EquipSummonPanel", "CompleteButton"));
    EventManager::EquipSummonEvent.Remove(&ear, &Ear::Equip);
    EventManager::DespawnSummonEvent.Remove(&ear, &Ear::Despawn);
    EventManager::SpawnSummonEvent.Remove(&ear, &Ear::Spawn);
    // The order is part of the contract. If spawning came before despawning, the removal could
    // take the new creatures along with the old.
    EXPECT_EQ(order, (std::vector<std::string>{"EquipSummon", "DespawnSummon", "SpawnSummon"}));
    EXPECT_EQ(record().equipSummon, (Slots{3, 1, -1, -1}));
    EXPECT_FALSE(Shown("EquipSummonPanel"));
    EXPECT_TRUE(Below(Get("EquipSummon1"), "EquippedMark")->activeSelf());
}

// The summon editor on a battle field with its creatures.
TEST(SummonLoadout, FourEmptySlotsRemoveEverySummonAndSpawnNone) {
    StrikeFixture f;
    f.record().summonSkillIndex = 4;
    f.record().equipSummon = {0, 1, 2, 3};
    EventManager::Instance().SpawnSummon();
    // Four live creatures are required first, otherwise the empty field at the end would prove
    // nothing.
    ASSERT_EQ(f.Live<SummonController>().size(), 4u);
    auto& editor = engine::GameObject::Create("EquipSummonPanel").AddComponent<EquipSummonPanel>();
    editor.OnClickResetButton();
    editor.OnClickCompleteButton();
    EXPECT_TRUE(f.Live<SummonController>().empty());
    EXPECT_EQ(f.record().equipSummon, (Slots{-1, -1, -1, -1}));
}

TEST(SummonLoadout, AResetMidFightRestartsEverySkillCooldownAndChangesNoSlot) {
    StrikeFixture f;
    f.record().skillPreset_1 = {0, 5, -1, 9};
    f.skills->SetStageSkillPreset(true);
    f.Run(0.5);
    // The cooldown must have run out before the reset, so the full value read afterwards can come
    // from nothing but the reset.
    EXPECT_EQ(f.skills->ButtonCooltimes[0], 0);
    auto& editor = engine::GameObject::Create("EquipSummonPanel").AddComponent<EquipSummonPanel>();
    // Reset in the summon editor reaches the skill bar at once, without completing: the three
    // filled slots go back to full cooldown while the stored preset keeps its skills.
    editor.OnClickResetButton();
    EXPECT_EQ(f.skills->ButtonCooltimes[0], SkillController::FullCooltime(0));
    EXPECT_EQ(f.skills->ButtonCooltimes[1], SkillController::FullCooltime(5));
    EXPECT_EQ(f.skills->ButtonCooltimes[3], SkillController::FullCooltime(9));
    EXPECT_EQ(f.record().skillPreset_1, (Slots{0, 5, -1, 9}));
}

}  // namespace
