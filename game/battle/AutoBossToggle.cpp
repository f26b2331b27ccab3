/*
 * Copies the record into the toggle before adding the listener, so that first set cannot write
 * back. The event is followed between OnEnable and OnDisable, and a null toggle is skipped
 * throughout.
 */
#include "battle/AutoBossToggle.h"

#include "core/EventManager.h"
#include "data/DataController.h"

#include "engine/ui/Toggle.h"

void AutoBossToggle::Start() {
    SetAutoInfo();
    if (autoToggle) autoToggle->onValueChanged.AddListener([this](bool isOn) { OnValueChanged(isOn); });
}

void AutoBossToggle::OnEnable() { EventManager::ChangeAutoBossEvent.Add(this, &AutoBossToggle::SetAutoInfo); }

void AutoBossToggle::OnDisable() { EventManager::ChangeAutoBossEvent.Remove(this, &AutoBossToggle::SetAutoInfo); }

void AutoBossToggle::SetAutoInfo() {
    if (autoToggle) autoToggle->SetIsOn(DataController::playerData().isAutoBoss);
}

void AutoBossToggle::OnValueChanged(bool isOn) { DataController::playerData().isAutoBoss = isOn; }
