/*
 * Moves a skill preset between the player record and the editor's working copy. OnEnable opens the
 * tab the active combined preset names, and OnClickPresetButton loads a tab into the working copy.
 * OnClickCompleteButton writes the result back to the tab remembered on SkillController, so a tab
 * has to be opened before it can be stored.
 */
#include "skills/SkillPresetPanel.h"

#include "data/DataController.h"
#include "skills/SkillController.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"

// The pointer leads into the live player record, so assigning through it changes the record at
// once.
std::vector<int>* SkillPresetPanel::StoredPreset(int p) {
    PlayerData& pd = DataController::playerData();
    if (p == 0) return &pd.skillPreset_1;
    if (p == 1) return &pd.skillPreset_2;
    if (p == 2) return &pd.skillPreset_3;
    return nullptr;
}

int SkillPresetPanel::Chosen() const {
    const SkillController* skills = SkillController::Instance();
    return skills ? skills->selectSkillIndex : -1;
}

void SkillPresetPanel::OnEnable() {
    const PlayerData& pd = DataController::playerData();
    int active = 0;
    // A combined preset index outside the list falls back to skill preset 0.
    if (pd.combinePresetIndex >= 0 && static_cast<std::size_t>(pd.combinePresetIndex) < pd.combinePresetDatas.size())
        active = pd.combinePresetDatas[static_cast<std::size_t>(pd.combinePresetIndex)].skillPresetIndex;
    OnClickPresetButton(active);
    if (const std::vector<int>* stored = StoredPreset(active)) SelectSkillIndex(FirstFree(*stored, Chosen()));
}

void SkillPresetPanel::OnClickPresetButton(int index) {
    const std::vector<int>* stored = StoredPreset(index);
    if (!stored) return;
    if (SkillController* skills = SkillController::Instance()) skills->selectPresetIndex = index;
    selectSkillPreset = Without(*stored, Chosen());
    for (std::size_t k = 0; k < SelectPresetPanels.size(); ++k)
        if (SelectPresetPanels[k]) SelectPresetPanels[k]->SetActive(static_cast<int>(k) == index);
    SetPresetInfo();
}

void SkillPresetPanel::OnClickCompleteButton() {
    SkillController* skills = SkillController::Instance();
    // Without a controller the index is -1, which finds no preset and returns below. That is why
    // skills can be used unchecked after the test.
    std::vector<int>* stored = StoredPreset(skills ? skills->selectPresetIndex : -1);
    if (!stored) return;
    stored->assign(fixedSkillPreset.begin(), fixedSkillPreset.end());
    skills->SetStageSkillPreset(false);
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount("equip_skill_" + std::to_string(Chosen()), 1);
    Hide();
}

void SkillPresetPanel::OnClickResetButton() {
    // Empties the working copy only; the stored list keeps its entries until Complete is pressed.
    selectSkillPreset = kEmpty;
    SetPresetInfo();
    if (SkillController* skills = SkillController::Instance()) skills->SetStageSkillPreset(false);
}
