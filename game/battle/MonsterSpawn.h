#pragma once
// One monster spawn point of the normal stage: holds at most one monster of the stage's kind and
// refills itself 5 s after its monster has gone back to the pool, until the boss is called, the
// character dies or the scene is left. A point whose ground test fails gives its object back and
// tries again 5 s later.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class Monster;

class MonsterSpawn : public engine::Component {
public:
    void ResetMonster();         // the stage set-up raised SetMonster
    void CancelMakeMonster();    // boss call, scene load, character death
    void SetMonster();           // create the monster now

    // Takes template `key` from its pool under `point` and places it there when the point stands
    // on ground, with the z jitter of every spawn; else gives it back. The monster, or none.
    static Monster* SpawnOnGround(const std::string& key, engine::GameObject& point, engine::GameObject*& object,
                                  engine::Vector3& position);

    engine::GameObject* MonsterObject = nullptr;
    Monster* monster = nullptr;
    engine::Vector3 SpawnPosition;
    bool isMakingMonster = false;
    bool enableMonsterSpawn = false;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
};
