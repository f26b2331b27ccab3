#pragma once
// The claws of skill 0 (pooled "WolfClaw", "WolfClaw2" from transcend level 1). The start plays
// the claw and turns it; its strikes come from the claw animation's events.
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

    engine::Transform* AttackPosition = nullptr;
    engine::Transform* AttackPosition2 = nullptr;
    engine::SkeletonAnimation* animation = nullptr;
    float delayTextTime = 0.1f;
    float Attack_X = 6, Attack_Y = 3;
    int MaxHitCount = 3;
    int angle = 0;
    std::vector<engine::Ref<engine::Collider2D>> monsters;
    bool _isRight = true;
};
