/*
 * Points the current combined preset at another ability preset. A click stores the index first,
 * then redraws, announces the change, recomputes and saves.
 */
#include "growth/AbilityPresetTab.h"

#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "growth/PresetTabs.h"


void AbilityPresetTab::OnEnable() { SetPresetInfo(); }

void AbilityPresetTab::SetPresetInfo() {
    const PresetData* preset = DataController::CurrentPreset();
    // Without a current preset -1 is passed, an index that no tab has.
    DrawPresetTabs(TabImages, TabTexts, preset ? preset->abilityPresetIndex : -1, color);
}

void AbilityPresetTab::OnClickPreset(int index) {
    PresetData* preset = DataController::CurrentPreset();
    if (!preset || index < 0 || index >= kPresets) return;
    // Stored before the calls below, so they work with the new preset.
    preset->abilityPresetIndex = index;
    SetPresetInfo();
    EventManager::Instance().SelectRandAbilityPreset();
    if (DataController* dc = DataController::Instance()) dc->SetAbility();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->SetMaxHp();
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("change_ability", true);
}
