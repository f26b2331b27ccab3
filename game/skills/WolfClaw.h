#pragma once
// The claws of skill 0 (pooled "WolfClaw", "WolfClaw2" from transcend level 1). The start plays
// the claw and turns it; the claw animation's events "WolfAttack1" and "WolfAttack2" strike
// everything in the first or second claw's rotated box.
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

class WolfClaw : public engine::Component {
public:
    static constexpr int kSkill = 0;

    void StartWolfAttack(bool isRight);
    void WolfAttack1();
    void WolfAttack2();
    void ef();

    engine::Transform* AttackPosition = nullptr;
    engine::Transform* AttackPosition2 = nullptr;
    engine::SkeletonAnimation* animation = nullptr;
    float delayTextTime = 0.1f;
    float Attack_X = 6, Attack_Y = 3;
    int MaxHitCount = 3;
    int angle = 0;
    std::vector<engine::Ref<engine::Collider2D>> monsters;
    bool _isRight = true;

    void OnAnimationEvent(std::string_view name) override;

private:
    void Claw(const engine::Transform* at);
};
