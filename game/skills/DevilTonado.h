#pragma once
// The tornado of skill 9 (pooled "TonadoSkill"). The start plays it, turns it and sets its attack
// point moving along its path; each "Attack" event of the path strikes everything in the box
// where the point has got to.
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

class DevilTonado : public engine::Component {
public:
    static constexpr int kSkill = 9;

    void StartAttack(bool isRight);
    void Attack();
    void Hit();

    engine::Transform* AttackPosition = nullptr;
    engine::SkeletonAnimation* animation = nullptr;
    engine::Animator* PositionAni = nullptr;
    float delayTextTime = 0.1f;
    float Attack_X = 4, Attack_Y = 6;
    int MaxHitCount = 3;
    std::vector<engine::Ref<engine::Collider2D>> monsters;
    bool _isRight = true;

    void OnAnimationEvent(std::string_view name) override;
};
