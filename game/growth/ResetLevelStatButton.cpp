/*
 * Resets the stored levels first, so that both events and the closing SetAbility already work on
 * the reset data.
 */
#include "growth/ResetLevelStatButton.h"

#include "core/EventManager.h"
#include "data/DataController.h"

void ResetLevelStatButton::ResetAbility() {
    DataController* data = DataController::Instance();
    if (!data) return;
    data->ResetLevelStat();
    EventManager::Instance().SelectAbilityRate();
    EventManager::Instance().RefreshGem(EnumManager::Gems::LevelStone);
    data->SetAbility();
}
