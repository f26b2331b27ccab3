#pragma once
// The black hole of skill 11 (pooled "BlackHole"): opens beside the character and strikes every
// boss and monster within Radius of AttackPosition at a steady beat. Two routines run side by
// side: Flow the visuals and sounds, AttackCor the strikes. Going back to the pool ends both.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

class Blackhole : public engine::Component {
public:
    static constexpr int kSkill = 11;
    // Strikes of one cast by transcend level: 10 at 0 or below, 15 at 1 and 2, 20 above.
    static int Strikes(int transcendLevel);

    void Cast();
    void Attack();
    void Hit();

    // ---- template ----
    engine::Transform* AttackPosition = nullptr;
    float delayTextTime = 0.1f;
    float Radius = 4;
    int MaxHitCount = 3;
    engine::GameObject* castParticle = nullptr;
    float castFXDuration = 1.1f;
    engine::GameObject* loopingParticle = nullptr;
    engine::GameObject* endParticle = nullptr;
    float delayBetweenAttack = 0.2f;

    // ---- state ----
    int hitCount = 10;
    std::vector<engine::Ref<engine::Collider2D>> monsters;

private:
    engine::Routine Flow();
    engine::Routine AttackCor();
};
