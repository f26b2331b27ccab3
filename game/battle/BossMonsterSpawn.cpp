#include "battle/BossMonsterSpawn.h"

#include "battle/MapController.h"
#include "battle/Monster.h"
#include "battle/StageLinks.h"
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

int BossMonsterSpawn::BossKind(int stageIndex, int offset) { return (std::max(stageIndex + offset, 0) / 10) % 30 + 1; }

void BossMonsterSpawn::SetBossMonster() {
    const int offset = MapController::Instance() ? MapController::Instance()->StageOffset() : 0;
    const int kind = BossKind(DataController::playerData().nomalStageIndex, offset);
    std::string key(1, 'b');
    key += std::to_string(kind);
    MonsterObject = StageLinks::Spawn(key, &gameObject());
    if (!MonsterObject) return;
    monster = MonsterObject->GetComponentInChildren<Monster>();
    const engine::Vector3 at = transform().position();
    if (!monster || !engine::Physics2D::OverlapBox({at.x, at.y}, {0.01f, 0.01f}, 0, engine::LayerBit(15))) {
        engine::Debug::LogWarning("the boss point stands on no ground");
        StageLinks::Despawn(MonsterObject);
        MonsterObject = nullptr;
        monster = nullptr;
        return;
    }
    SpawnPosition = {at.x, at.y, at.z + engine::Random::Range(-0.1f, 0.1f)};
    MonsterObject->transform().SetPosition(SpawnPosition);
    monster->SetMonsterInfo(true);
    StageLinks::SetCameraTarget(&MonsterObject->transform());
    StageLinks::DelayResetCameraToCharacter(1.2f);
    StageLinks::InitBossCameraShake(1.2f);
}
