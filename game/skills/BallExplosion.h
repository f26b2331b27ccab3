#pragma once
// The explosion of a missile (pooled "MissileExplosion"): strikes once, when the missile that
// spawns it touches its enemy, every boss and monster within `radius`; bosses take three
// quarters, and everything takes 0.85 on the ranked world-boss map.

#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

class BallExplosion : public engine::Component {
public:
    static constexpr int kSkill = 13;

    static int HitCount(int t);            // by transcend level 0..3
    static float DelayTextTime(int t);
    // The factor for one target of an explosion whose base is `base`.
    static float TargetFactor(float base, const engine::Collider2D& target);

    void StartAttack();
    void ef();

    engine::Transform* AttackPosition = nullptr;
    float radius = 3;
    std::vector<engine::Ref<engine::Collider2D>> monsters;
};
