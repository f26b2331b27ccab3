/*
 * Puts a boss into the scene when the boss event fires and turns the camera to it for 1.2 seconds.
 * The handler is subscribed only while the component is enabled. The spawn has to succeed first,
 * as the camera follows the spawned object.
 */
#include "battle/BossMonsterSpawn.h"

#include "battle/MapController.h"
#include "battle/Monster.h"
#include "battle/MonsterSpawn.h"
#include "battle/CameraManager.h"
#include "core/EventManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <string>

void BossMonsterSpawn::OnEnable() { EventManager::InitBossMonsterEvent.Add(this, &BossMonsterSpawn::SetBossMonster); }

void BossMonsterSpawn::OnDisable() {
    CancelInvoke();
    EventManager::InitBossMonsterEvent.Remove(this, &BossMonsterSpawn::SetBossMonster);
}

// Stages go in tens and wrap after 300: a sum of 0 to 9 gives 1, 299 gives 30 and 300 gives 1
// again. A negative sum counts as 0.
int BossMonsterSpawn::BossKind(int stageIndex, int offset) { return (std::max(stageIndex + offset, 0) / 10) % 30 + 1; }

void BossMonsterSpawn::SetBossMonster() {
    const int offset = MapController::Instance() ? MapController::Instance()->StageOffset() : 0;
    const int kind = BossKind(DataController::playerData().nomalStageIndex, offset);
    std::string key(1, 'b');
    key += std::to_string(kind);
    monster = MonsterSpawn::SpawnOnGround(key, gameObject(), MonsterObject, SpawnPosition);
    if (!monster) {
        if (MonsterObject) engine::Debug::LogWarning("the boss point stands on no ground");
        MonsterObject = nullptr;
        return;
    }
    monster->SetMonsterInfo(true);
    if (CameraManager* camera = CameraManager::Instance()) {
        camera->SetCameraTarget(&MonsterObject->transform());
        camera->DelayResetCameraToCharacter(1.2f);
        camera->InitBossCameraShake(1.2f);
    }
}
