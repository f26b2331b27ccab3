/*
 * Strikes living targets that enter the trigger while the ball's animation runs, and matches the
 * sprite's visibility to the same Running test.
 */
#include "skills/ThunderBall.h"

#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"
#include "skills/SkillTargets.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

bool ThunderBall::Running() const {
    // The prefix covers all three flight states; a normalized time of 1 or more means the state
    // has played through.
    return animator && animator->currentState().starts_with("Effect") && animator->normalizedTime() < 1;
}

void ThunderBall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!Running() || !SkillTargets::IsAlive(other)) return;
    SkillEffect::Strike(kSkill, {&other}, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime);
}

void ThunderBall::LateUpdate() {
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (sprite && sprite->enabled() != Running()) sprite->SetEnabled(Running());
}
