/*
 * Keeps one option tab and its panel selected, starting with tab 0. While enabled it also listens
 * for the selected item's index and hides the awakening tab where that does not apply.
 */
#include "equipment/EquipOptionTabManager.h"

#include "core/EventManager.h"
#include "equipment/EquipManager.h"
#include "equipment/EquipOptionTab.h"

#include "engine/GameObject.h"

void EquipOptionTabManager::Start() { OnClickTab(0); }

void EquipOptionTabManager::OnEnable() { EventManager::OnClickEquipLeftTabEvent.Add(this, &EquipOptionTabManager::SetAdvTab); }

void EquipOptionTabManager::OnDisable() {
    EventManager::OnClickEquipLeftTabEvent.Remove(this, &EquipOptionTabManager::SetAdvTab);
}

void EquipOptionTabManager::OnClickTab(int index) {
    tabIndex = index;
    for (EquipOptionTab* tab : Tabs)
        if (tab) tab->OnClickTab(index);
    for (std::size_t j = 0; j < Panels.size(); ++j)
        if (Panels[j]) Panels[j]->SetActive(static_cast<int>(j) == index);
}

void EquipOptionTabManager::SetAdvTab(int index) {
    EquipManager* screen = EquipManager::Instance();
    const bool noAwakening = index >= noAwakeningFrom && screen && screen->selectEquipType <= 1;
    EquipOptionTab* adv = static_cast<std::size_t>(kAdvTab) < Tabs.size() ? Tabs[kAdvTab] : nullptr;
    // Leave the awakening tab before hiding it, or its panel would stay open under a missing tab:
    // for staff item 40 the screen falls back to tab 0.
    if (noAwakening && tabIndex == kAdvTab) OnClickTab(0);
    if (adv) adv->gameObject().SetActive(!noAwakening);
}
