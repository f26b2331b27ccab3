#pragma once
// The blast of skill 6 (pooled "DragonBlast"). The start plays the blast, turns it, tilts its box
// by 48 degrees and sets its attack point moving along its path; each "Attack" event of the
// path strikes everything in the tilted box where the point has got to.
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

class DragonBlast : public engine::Component {
public:
    static constexpr int kSkill = 6;

    void StartAttack(bool isRight);
    void Attack();
    void ef();

    engine::Transform* AttackPosition = nullptr;
    engine::SkeletonAnimation* animation = nullptr;
    engine::Animator* PositionAni = nullptr;
    float delayTextTime = 0.1f;
    float Attack_X = 4, Attack_Y = 4;
    int MaxHitCount = 3;
    int angle = 0;
    std::vector<engine::Ref<engine::Collider2D>> monsters;
    bool _isRight = true;

    void OnAnimationEvent(std::string_view name) override;
};
