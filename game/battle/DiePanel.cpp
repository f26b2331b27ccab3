/*
 * Writes the player's current stage title and coloured level info into the label, leaving it
 * unchanged without a map or label.
 */
#include "battle/DiePanel.h"

#include "battle/MapController.h"
#include "data/DataController.h"

#include "engine/ui/Text.h"

void DiePanel::SetStageInfo() {
    MapController* map = MapController::Instance();
    if (!map || !StageInfoText) return;
    const int s = DataController::playerData().nomalStageIndex;
    StageInfoText->SetText(map->GetStageTitle(s) + " <color=#CD97FF>" + map->GetStageLevelInfo(s) + "</color>");
}
