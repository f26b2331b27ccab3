/*
 * Leaves for the normal stage through the map controller, at most once per start.
 */
#include "dungeons/ExitDungeon.h"

#include "battle/MapController.h"

void ExitDungeon::Exit() {
    if (!enableMove) return;
    enableMove = false;
    if (MapController* map = MapController::Instance()) map->MoveScene(EnumManager::Maps::NomalStage);
}
