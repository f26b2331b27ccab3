/*
 * Sends this component's map kind to the map controller; without a controller, nothing happens.
 */
#include "startup/MoveMap.h"

#include "battle/MapController.h"

void MoveMap::Move() {
    if (auto* map = MapController::Instance()) map->MoveScene(MapInfo);
}
