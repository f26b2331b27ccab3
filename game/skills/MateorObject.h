#pragma once
// One meteor of skill 10 (pooled "Mateor"): falls when the meteor routine drops it; the impact's
// animation event "StartAttack" shakes the camera and strikes its raised box, bosses first.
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

class MateorObject : public engine::Component {
public:
    static constexpr int kSkill = 10;

    void Mateor();
    void StartAttack();
    void ef();

    engine::SkeletonAnimation* MateorAni = nullptr;
    engine::Transform* AttackPosition = nullptr;
    float delayTextTime = 0.1f;
    float Attack_X = 3, Attack_Y = 3;
    int MaxMonsterCount = 3;
    int MaxHitCount = 2;
    float HitPosition_Y = 0;
    std::vector<engine::Ref<engine::Collider2D>> monsters, hitMonsters;

    void OnAnimationEvent(std::string_view name) override;
};
