/*
 * Keeps one spawn point filled by listening to stage events and polling its own child count.
 * ResetMonster spawns at once and switches refilling on; FixedUpdate then queues SetMonster
 * whenever the point is empty, and CancelMakeMonster stops both. `isMakingMonster` is true while a
 * spawn is pending, so the poll, which runs every physics step, cannot queue a second one.
 */
#include "battle/MonsterSpawn.h"

#include "battle/MapController.h"
#include "battle/Monster.h"
#include "core/ObjectPoolManager.h"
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
    // A spawn still queued from before would otherwise run on top of the direct call below and put
    // a second monster on the point.
    CancelInvoke("SetMonster");
    isMakingMonster = true;
    enableMonsterSpawn = true;
    SetMonster();
}

void MonsterSpawn::CancelMakeMonster() {
    CancelInvoke("SetMonster");
    // `isMakingMonster` is left as it is: the poll is already off, and ResetMonster sets both
    // flags again.
    enableMonsterSpawn = false;
}

Monster* MonsterSpawn::SpawnOnGround(const std::string& key, engine::GameObject& point, engine::GameObject*& object,
                                    engine::Vector3& position) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    object = pools ? pools->Spawn(key, &point) : nullptr;
    if (!object) return nullptr;
    Monster* monster = object->GetComponentInChildren<Monster>();
    const engine::Vector3 at = point.transform().position();
    // The box is practically the point itself: something on layer 15 must lie right under it.
    // `position` is written only once this test has passed.
    if (!monster || !engine::Physics2D::OverlapBox({at.x, at.y}, {0.01f, 0.01f}, 0, engine::LayerBit(15))) {
        pools->Despawn(object);
        return nullptr;   // `object` still names what was given back, so the caller can tell why
    }
    position = {at.x, at.y, at.z + engine::Random::Range(-0.1f, 0.1f)};
    object->transform().SetPosition(position);
    return monster;
}

void MonsterSpawn::SetMonster() {
    // Kind 3 gives the key "m3"; without a map controller it is "m1".
    const int kind = MapController::Instance() ? MapController::Instance()->monsterIndex : 1;
    std::string key(1, 'm');
    key += std::to_string(kind);
    monster = SpawnOnGround(key, gameObject(), MonsterObject, SpawnPosition);
    if (!monster) {
        // `isMakingMonster` stays true on this path, so the poll does not retry until ResetMonster
        // runs again.
        if (!MonsterObject) return;   // no such pool
        // No ground here: the object went back; try again later, so the point keeps refilling.
        MonsterObject = nullptr;
        isMakingMonster = true;
        Invoke("SetMonster", 5.0f, [this] { SetMonster(); });
        return;
    }
    monster->SetMonsterInfo(false);
    isMakingMonster = false;
}

void MonsterSpawn::FixedUpdate() {
    if (enableMonsterSpawn && transform().childCount() == 0 && !isMakingMonster) {
        isMakingMonster = true;
        Invoke("SetMonster", 5.0f, [this] { SetMonster(); });
    }
}
