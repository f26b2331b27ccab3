#include "growth/PowerManager.h"

#include "data/DataController.h"

void PowerManager::SetPowerPanel() {
    DataController* data = DataController::Instance();
    if (!data) return;
    BigValue old = data->playerData().power;
    data->SetPower();
    BigValue change = data->playerData().power - old;
    if (change.IsZero()) return;
    shownPower = data->playerData().power;
    shownChange = change;
}
