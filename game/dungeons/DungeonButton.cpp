/*
 * Looks up the key count that belongs to the button's map, then either moves there or shows a
 * toast. The count is only read; no key is spent here.
 */
#include "dungeons/DungeonButton.h"

#include "battle/MapController.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"

void DungeonButton::EnterDungeon() {
    using Maps = EnumManager::Maps;
    const GemData& gems = DataController::playerData().gemData;
    int keys = 0;
    switch (MapEnum) {
        // The normal stage needs no key, so a fixed 1 passes the test below.
        case Maps::NomalStage: keys = 1; break;
        case Maps::ReinforceStoneDungeon: keys = gems.stoneKey; break;
        case Maps::SkillDungeon: keys = gems.skillKey; break;
        case Maps::WorldBoss: keys = gems.bossKey; break;
        case Maps::SummonDungeon: keys = gems.summonKey; break;
        default: return;
    }
    if (keys < 1) {
        NotificationManager::Toast("열쇠가 부족합니다.");
        return;
    }
    if (MapController* map = MapController::Instance()) map->MoveScene(MapEnum);
}
