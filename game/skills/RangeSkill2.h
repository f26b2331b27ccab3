#pragma once
// One shock bolt of skill 4 (pooled "BigLightningSkill"): places its raised box (ahead of it when
// IsForwardSkill), takes the targets handed over or gathers its own, and strikes delayTime later.
// Hiding it cancels a strike still pending.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include <optional>

#include <vector>

namespace engine {
class Animator;
class Collider2D;
class SkeletonAnimation;
class Transform;
}  // namespace engine

class RangeSkill2 : public engine::Component {
public:
    static constexpr int kSkill = 4;

    // No targets (nullopt): the bolt gathers its own around itself.
    void StartAttack(bool isRight, std::optional<std::vector<engine::Ref<engine::Collider2D>>> targets);
    void ef();

    engine::Transform* AttackPosition = nullptr;
    bool IsForwardSkill = false;
    float delayTime = 0.2f;
    float delayTextTime = 0.1f;
    float Attack_X = 4, Attack_Y = 6;
    int MaxMonsterCount = 3;
    int MaxHitCount = 3;
    float HitPosition_Y = 0;
    std::vector<engine::Ref<engine::Collider2D>> monsters, hitMonsters;
    bool _isRight = true;

    void OnDisable() override;
};
