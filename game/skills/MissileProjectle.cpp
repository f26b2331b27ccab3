/*
 * Flies in the fixed step and ends in a burst in one of two ways: touching its enemy spawns the
 * burst and starts its attack, while a burst returned by Fly() only plays its animation.
 */
#include "skills/MissileProjectle.h"

#include "core/GameController.h"
#include "skills/BallExplosion.h"

#include "engine/GameObject.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"

namespace {
void PlayBurst(engine::GameObject* burst) {
    if (!burst) return;
    if (auto* anim = burst->GetComponentInChildren<engine::SkeletonAnimation>())
        GameController::PlaySpineAni(*anim, "animation2", false);
}
}  // namespace

void MissileProjectle::FixedUpdate() {
    // Over a dead enemy the explosion only shows: it strikes nothing.
    PlayBurst(Fly(kBurst));
}

void MissileProjectle::OnTriggerEnter2D(engine::Collider2D& other) {
    if (hit || !IsEnemy(other)) return;
    // Set before Burst(), so a further contact or flight step does nothing with a spent missile.
    hit = true;
    engine::GameObject* burst = Burst(kBurst);
    PlayBurst(burst);
    if (BallExplosion* explosion = burst ? burst->GetComponent<BallExplosion>() : nullptr) explosion->StartAttack();
}
