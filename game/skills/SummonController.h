#pragma once
// One summoned creature ("SummonSkill" + grade): fades in, wanders the map on its own path agent
// (chasing the character's target while a stage boss is up), and strikes the bosses and monsters
// that stay in its trigger with the basic attack's box logic. Its strikes come from its attack
// animation's events and read the player's current grade and summon level. A character stop
// holds it for 1 s; its strikes still land meanwhile, without hit effects.
//
// Sections: calls and holds · movement · attack cycle · template · state

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider2D;
class PathAgent;
class SkeletonAnimation;
class Transform;
}  // namespace engine

class SummonController : public engine::Component {
public:
    // ---- calls and holds ----
    void SetSummonInfo();
    void StopAttack();
    void ResumeAttack() { isStopAttack = false; }
    void DespawnSummon();

    // ---- attack cycle ----
    void StartAttack();
    void StartAttack(bool isRight);
    void EndAttack();
    void Cooltime() { isAttackCool = false; }
    // One strike event by name (OnCollistion_0 .. SummonAttack13); other names do nothing.
    void Strike(std::string_view eventName);
    // The skill sound of a creature of grade k.
    static int GradeSound(int k);
    // The height a path may lead to in the summon and skill dungeons at level index i (none: +inf).
    static float HeightLimit(int levelIndex);

    // ---- template ----
    engine::PathAgent* CharacterNavAgent = nullptr;
    engine::Transform* CharacterTransform = nullptr;
    engine::SkeletonAnimation* CharacterAnimation = nullptr;
    engine::SkeletonAnimation* EffectAnimation = nullptr;
    float closeEnoughRadius = 9;
    float travelStopRadius = 3;
    int skillIndex = 0;
    std::string effectName = "attack";
    engine::Transform* AttackPosition = nullptr;
    engine::Transform* EffectTransform = nullptr;
    bool isEffect = false;
    bool IsForwardSkill = true;
    float delayTextTime = 0.1f;
    float Attack_X = 3, Attack_Y = 2;
    int MaxMonsterCount = 2;
    int MaxHitCount = 1;
    float HitPosition_Y = 0;
    float HitPosition_X = 0;

    // ---- state ----
    float pathValue = 0;
    bool isFaceRight = true;
    bool isSpawn = false;
    bool isAttack = false;
    bool isAttackCool = false;
    bool isStopAttack = false;
    engine::Vector3 position;
    std::vector<engine::Ref<engine::Collider2D>> monsters, hitMonsters;
    bool isRight = true;
    engine::Vector3 rightVector3{1, 1, 1};
    engine::Vector3 leftVector3{-1, 1, 1};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    engine::Routine DelaySpawn();
    void ChooseDestination();
    void Face(bool right);
    void SetAlpha(float alpha);

    bool listening_ = false;
};
