#pragma once
// The dash of skill 5 (pooled "ShadowAssault"): strikes the targets the cast picked at once; the dash
// is the template's visual.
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

class ShadowAssault : public engine::Component {
public:
    static constexpr int kSkill = 5;

    void StartAttack(const std::vector<engine::Ref<engine::Collider2D>>& targets);
    void CancelSkill() { CancelInvoke(); }

    float delayTextTime = 0.1f;
    int MaxHitCount = 8;
    std::vector<engine::Ref<engine::Collider2D>> hitMonsters;
};
