#pragma once
// The lasers of skill 3 (pooled "ScrollLaserSkill"): one laser per target of its raised box, bosses
// first; the factor is taken once, when the lasers begin.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class Animator;
class Collider2D;
class SkeletonAnimation;
class Transform;
}  // namespace engine

class ScrollLaser : public engine::Component {
public:
    static constexpr int kSkill = 3;

    void StartAttack();
    void CancelSkill() { CancelInvoke(); }

    engine::Transform* AttackPosition = nullptr;
    float delayTime = 0.1f;
    float delayTextTime = 0.1f;
    float Attack_X = 20, Attack_Y = 8;
    int MaxMonsterCount = 3;
    int MaxHitCount = 8;
    float HitPosition_Y = 0;
    std::vector<engine::Ref<engine::Collider2D>> monsters, hitMonsters;

private:
    engine::Routine LaserSkill();
};
