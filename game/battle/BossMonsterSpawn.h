#pragma once
// The stage boss's spawn point: creates the boss of the stage the clear will reach when the boss
// is called, and points the camera at it for a moment.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class Monster;

class BossMonsterSpawn : public engine::Component {
public:
    void SetBossMonster();       // the boss is called
    // ((stageIndex + offset) / 10) mod 30 + 1: the boss template's number.
    static int BossKind(int stageIndex, int offset);

    engine::GameObject* MonsterObject = nullptr;
    Monster* monster = nullptr;
    engine::Vector3 SpawnPosition;

    void OnEnable() override;
    void OnDisable() override;
};
