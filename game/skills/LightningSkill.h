#pragma once
// The bolts of skill 1 (pooled "LightningSkill"): one bolt per target of its raised box, bosses first,
// delayTime apart.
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

class LightningSkill : public engine::Component {
public:
    static constexpr int kSkill = 1;

    void StartAttack();

    engine::Transform* AttackPosition = nullptr;
    float delayTime = 0.1f;
    float delayTextTime = 0.1f;
    float Attack_X = 20, Attack_Y = 8;
    int MaxMonsterCount = 4;
    int MaxHitCount = 4;
    float HitPosition_Y = 0;
    std::vector<engine::Ref<engine::Collider2D>> monsters, hitMonsters;

private:
    engine::Routine LightningSkill_();
};
