/*
 * Edits a copy of the player's summon slots and writes it back only on Complete. Opening takes the
 * chosen summon out of the copy and places it in the first slot that is free or already held it.
 */
#include "skills/EquipSummonPanel.h"

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "skills/SkillController.h"
#include "startup/TutorialManager.h"

int EquipSummonPanel::Chosen() const {
    const SkillController* skills = SkillController::Instance();
    // -1 is also the mark of an empty slot, so without a controller nothing is placed.
    return skills ? skills->selectSummonIndex : -1;
}

void EquipSummonPanel::OnEnable() {
    const std::vector<int>& stored = DataController::playerData().equipSummon;
    equipSummon = Without(stored, Chosen());
    SetPresetInfo();
    // When all four slots hold other summons, FirstFree gives -1 and SelectSkillIndex does
    // nothing, leaving the player to pick the slot.
    SelectSkillIndex(FirstFree(stored, Chosen()));
}

void EquipSummonPanel::OnClickCompleteButton() {
    // Stored before the events, so that listeners reading the loadout see the new one.
    DataController::playerData().equipSummon.assign(fixedSkillPreset.begin(), fixedSkillPreset.end());
    EventManager& events = EventManager::Instance();
    events.EquipSummon();
    events.DespawnSummon();
    events.SpawnSummon();
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount("equip_summon", 1);
    if (auto* clock = TimeManager::Instance()) clock->Save("ChangeSummon", false);
    Hide();
}

void EquipSummonPanel::OnClickResetButton() {
    equipSummon = kEmpty;
    SetPresetInfo();
    if (SkillController* skills = SkillController::Instance()) skills->SetStageSkillPreset(false);
}
