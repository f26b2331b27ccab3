#pragma once
// One judgment of skill 12 (pooled "DevilJudgment"): hitCount strikes on everything in its raised
// box, the first 0.5 s after the cast, then every delayBetweenAttack. A new cast restarts it.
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

class RangeSkill3 : public engine::Component {
public:
    static constexpr int kSkill = 12;

    void Cast();
    void Attack();
    void Hit();

    engine::Transform* AttackPosition = nullptr;
    float delayTextTime = 0.1f;
    float Attack_X = 3, Attack_Y = 6;
    int MaxHitCount = 2;
    float HitPosition_Y = 0;
    std::vector<engine::Ref<engine::Collider2D>> monsters;
    int hitCount = 5;
    float delayBetweenAttack = 0.4f;

private:
    engine::Routine AttackCor();
};
