#pragma once
// The roar of skill 7 (pooled "DevilRoar"): keeps the targets the cast picked and roars; the strike
// comes from the roar animation's event.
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

class DragonRoar : public engine::Component {
public:
    static constexpr int kSkill = 7;

    void StartAttack(const std::vector<engine::Ref<engine::Collider2D>>& targets);

    float delayTextTime = 0.1f;
    int MaxHitCount = 10;
    std::vector<engine::Ref<engine::Collider2D>> hitMonsters;
};
