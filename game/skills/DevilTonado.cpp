/*
 * Starts the visuals and the path animation together, then leaves the timing of the strikes to the
 * animation events. Every event gathers the box again, so an enemy still inside it at the next
 * event is struck again.
 */
#include "skills/DevilTonado.h"

#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"

#include "engine/physics/Collider2D.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"

void DevilTonado::StartAttack(bool isRight) {
    SkillEffect::PlayOnce(animation, "animation");
    _isRight = isRight;
    if (PositionAni) PositionAni->Play("TonadoAttack", 0);
    SkillEffect::Face(transform(), isRight);
}

void DevilTonado::Attack() {
    if (!AttackPosition) return;
    // Read at the moment of the event, because the path animation moves this point.
    monsters = SkillEffect::AllInBox(AttackPosition->position().xy(), {Attack_X, Attack_Y});
    Hit();
}

void DevilTonado::Hit() { SkillEffect::Strike(kSkill, monsters, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime); }

void DevilTonado::OnAnimationEvent(std::string_view name) {
    if (name == "Attack") Attack();
}
