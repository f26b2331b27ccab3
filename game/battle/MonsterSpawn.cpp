#include "battle/MonsterSpawn.h"

#include "battle/MapController.h"
#include "battle/Monster.h"
#include "battle/StageLinks.h"
#include "core/EventManager.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <string>

void MonsterSpawn::OnEnable() {
    EventManager::SetMonsterEvent.Add(this, &MonsterSpawn::ResetMonster);
    EventManager::InitBossMonsterEvent.Add(this, &MonsterSpawn::CancelMakeMonster);
    EventManager::StartSceneLoadEvent.Add(this, &MonsterSpawn::CancelMakeMonster);
    EventManager::CharacterDieEvent.Add(this, &MonsterSpawn::CancelMakeMonster);
}

void MonsterSpawn::OnDisable() {
    CancelInvoke();
    EventManager::SetMonsterEvent.Remove(this, &MonsterSpawn::ResetMonster);
    EventManager::InitBossMonsterEvent.Remove(this, &MonsterSpawn::CancelMakeMonster);
    EventManager::StartSceneLoadEvent.Remove(this, &MonsterSpawn::CancelMakeMonster);
    EventManager::CharacterDieEvent.Remove(this, &MonsterSpawn::CancelMakeMonster);
}

void MonsterSpawn::ResetMonster() {
    CancelInvoke("SetMonster");
    isMakingMonster = true;
    enableMonsterSpawn = true;
    SetMonster();
}

void MonsterSpawn::CancelMakeMonster() {
    CancelInvoke("SetMonster");
    enableMonsterSpawn = false;
}

void MonsterSpawn::SetMonster() {
    const int kind = MapController::Instance() ? MapController::Instance()->monsterIndex : 1;
    std::string key(1, 'm');
    key += std::to_string(kind);
    MonsterObject = StageLinks::Spawn(key, &gameObject());
    if (!MonsterObject) return;
    monster = MonsterObject->GetComponentInChildren<Monster>();
    const engine::Vector3 at = transform().position();
    if (!monster || !engine::Physics2D::OverlapBox({at.x, at.y}, {0.01f, 0.01f}, 0, engine::LayerBit(15))) {
        // No ground here: give the object back and try again later, so the point keeps refilling.
        StageLinks::Despawn(MonsterObject);
        MonsterObject = nullptr;
        monster = nullptr;
        isMakingMonster = true;
        Invoke("SetMonster", 5.0f, [this] { SetMonster(); });
        return;
    }
    SpawnPosition = {at.x, at.y, at.z + engine::Random::Range(-0.1f, 0.1f)};
    MonsterObject->transform().SetPosition(SpawnPosition);
    monster->SetMonsterInfo(false);
    isMakingMonster = false;
}

void MonsterSpawn::FixedUpdate() {
    if (enableMonsterSpawn && transform().childCount() == 0 && !isMakingMonster) {
        isMakingMonster = true;
        Invoke("SetMonster", 5.0f, [this] { SetMonster(); });
    }
}
