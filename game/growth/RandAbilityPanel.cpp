/*
 * Runs the page around the random-ability slots: it picks the preset, turns the pages, mirrors the
 * player's reroll settings and carries out a reroll that a guard held back. Changes of preset or
 * page are stored first, then announced by SelectRandAbilityPreset, on which the slot views redraw
 * themselves. The field `level` carries the slot from the opening of a confirmation to
 * ResetAbility, so one of the two Open methods must come first.
 */
#include "growth/RandAbilityPanel.h"

#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "growth/RandAbility.h"
#include "growth/RandAbilityView.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

void RandAbilityPanel::OnEnable() { SetPresetInfo(); }

void RandAbilityPanel::OpenResetAbilityPanel(int slot) {
    // ResetAbility takes no slot of its own and works on whatever was stored here last.
    level = slot;
    if (PriceText) PriceText->text = DataController::GeneralFormat(RandAbility::Price(slot));
    if (ResetAbilityPanel) ResetAbilityPanel->SetActive(true);
}

void RandAbilityPanel::OpenResetAbilityPanel2(int slot) {
    level = slot;
    if (PriceText2) PriceText2->text = DataController::GeneralFormat(RandAbility::Price(slot));
    if (ResetAbilityPanel2) ResetAbilityPanel2->SetActive(true);
}

void RandAbilityPanel::ResetAbility() {
    // Looked up again on confirming rather than kept from the opening, so it is the line of the
    // preset active now.
    AbilityData* line = RandAbility::Line(level);
    if (!line || !RandAbility::SlotRow(level)) return;
    if (std::string lock = RandAbility::LockText(level); !lock.empty()) {
        NotificationManager::Toast(std::move(lock));
        return;
    }
    if (!RandAbility::Pay(level)) {
        if (ResetAbilityPanel) ResetAbilityPanel->SetActive(false);
        return;
    }
    // Guard is not asked again, otherwise the same line would stop the reroll once more.
    RandAbility::Draw(*line);

    // Redraws the slots with the new line before the last event of the three plays the animation
    // on the rerolled one.
    EventManager::Instance().SelectRandAbilityPreset();
    EventManager::Instance().RefreshGem(EnumManager::Gems::Dice);
    EventManager::Instance().ResetRandAbility(level);
    Recompute();
    if (ResetAbilityPanel) ResetAbilityPanel->SetActive(false);
    if (ResetAbilityPanel2) ResetAbilityPanel2->SetActive(false);
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("randAbility_force", true);
}

void RandAbilityPanel::SetPresetInfo() {
    const PlayerData& pd = DataController::playerData();
    // Set without notifying, because this only copies the record into the toggles; a notification
    // would run handlers such as CheckReate, which write the record and raise the event again.
    if (Check_1) Check_1->SetIsOnWithoutNotify(pd.randAbilityCheckLevel_1);
    if (Check_2) Check_2->SetIsOnWithoutNotify(pd.randAbilityCheckLevel_2);
    if (Check_3) Check_3->SetIsOnWithoutNotify(pd.randAbilityCheckRate);
    for (std::size_t i = 0; i < StatTypeSettings.size(); ++i)
        if (StatTypeSettings[i] && i < pd.abilityStatSetting.size())
            StatTypeSettings[i]->SetIsOnWithoutNotify(pd.abilityStatSetting[i]);
    const PresetData* preset = DataController::CurrentPreset();
    for (int i = 0; i < kPresets; ++i)
        if (auto* image = TabImages[static_cast<std::size_t>(i)])
            image->SetSprite(preset && preset->abilityPresetIndex == i ? "AbilityRate/Select" : "AbilityRate/Nomal");
    // Must precede the event: ShowPage only hands out slot numbers, and the views draw them when
    // the event arrives.
    ShowPage();
    EventManager::Instance().SelectRandAbilityPreset();
    Recompute();
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("change_ability", true);
}

void RandAbilityPanel::OnClickPreset(int index) {
    PresetData* preset = DataController::CurrentPreset();
    // The index is checked before it is stored, since the other methods use abilityPresetIndex to
    // find the lines.
    if (!preset || index < 0 || index >= kPresets) return;
    preset->abilityPresetIndex = index;
    SetPresetInfo();
}

void RandAbilityPanel::OnClickAbilityTab(int index) {
    if (index < 0 || index >= kPages) return;
    abilityTabIndex = index;
    ShowPage();
    EventManager::Instance().SelectRandAbilityPreset();
}

void RandAbilityPanel::ShowPage() {
    for (int i = 0; i < kPages; ++i)
        if (auto* image = AbilityTabImages[static_cast<std::size_t>(i)])
            image->SetSprite(i == abilityTabIndex ? "AbilityRate/Select" : "AbilityRate/Nomal");
    const int first = abilityIndexes[static_cast<std::size_t>(abilityTabIndex)];
    // Views are reused across pages: on a page whose first slot is 5, the third view shows slot 7.
    for (std::size_t i = 0; i < RandAbilities.size(); ++i)
        if (RandAbilities[i]) RandAbilities[i]->SetFirstInfo(first + static_cast<int>(i));
}

void RandAbilityPanel::RefreshAbilityPanelInfo() {
    for (RandAbilityView* view : RandAbilityViews)
        if (view) view->SetAbilityInfo();
}

void RandAbilityPanel::Recompute() {
    // Abilities come first, so that the views and the hit points that follow are refreshed after
    // the active lines have been counted.
    if (DataController* dc = DataController::Instance()) dc->SetAbility();
    RefreshAbilityPanelInfo();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->SetMaxHp();
}

// Only the flag changes; RandAbility::Guard reads it at the next reroll.
void RandAbilityPanel::ChectLevel_1(bool isOn) { DataController::playerData().randAbilityCheckLevel_1 = isOn; }
void RandAbilityPanel::ChectLevel_2(bool isOn) { DataController::playerData().randAbilityCheckLevel_2 = isOn; }

void RandAbilityPanel::CheckReate(bool isOn) {
    DataController::playerData().randAbilityCheckRate = isOn;
    // The mode changes the price tenfold, so the slots have to redraw theirs.
    EventManager::Instance().SelectRandAbilityPreset();
}

void RandAbilityPanel::StatToggle(int stat, bool isOn) {
    auto& flags = DataController::playerData().abilityStatSetting;
    // `stat` is a position in the order of RandAbility::StatKeys, the same one Guard uses to look
    // up the flag.
    if (stat < 0 || static_cast<std::size_t>(stat) >= flags.size()) return;
    flags[static_cast<std::size_t>(stat)] = isOn;
}
