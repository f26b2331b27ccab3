/*
 * Shows which level-stat preset is in use and applies a click on a tab. The choice is stored in
 * the current combined preset before the redraw, the events and the stat recomputation, because
 * the redraw reads it back from there.
 */
#include "growth/LevelStatPresetTab.h"

#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "growth/PresetTabs.h"

#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LevelStatPresetTab::OnEnable() { SetPresetInfo(); }

void LevelStatPresetTab::SetPresetInfo() {
    const engine::Color off = engine::ColorUtility::ParseHtmlString("#271948").value_or(engine::Color::black());
    const PresetData* preset = DataController::CurrentPreset();
    // Without a current preset the index is -1, which matches none of the tabs 0 to 4.
    DrawPresetTabs(TabImages, TabTexts, preset ? preset->statPresetIndex : -1, off, "UI/Tab/On", "UI/Tab/Off");
}

void LevelStatPresetTab::OnClickPreset(int index) {
    PresetData* preset = DataController::CurrentPreset();
    if (!preset || index < 0 || index >= kPresets) return;
    preset->statPresetIndex = index;
    SetPresetInfo();
    EventManager::Instance().SelectAbilityRate();
    if (DataController* data = DataController::Instance()) data->SetAbility();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->SetMaxHp();
    EventManager::Instance().RefreshGem(EnumManager::Gems::LevelStone);
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("change_stat_preset", false);
}
