/*
 * Starts the blast and its path animation, whose events then drive the strikes. Facing and angle
 * are set before the path plays, so the first event already uses the right tilt.
 */
#include "skills/DragonBlast.h"

#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"

#include "engine/physics/Collider2D.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"

void DragonBlast::StartAttack(bool isRight) {
    SkillEffect::PlayOnce(animation, "animation");
    _isRight = isRight;
    SkillEffect::Face(transform(), isRight);
    // Mirrored with the facing, so the tilted box leans the same way as the turned blast.
    angle = isRight ? -48 : 48;
    if (PositionAni)
        PositionAni->Play(SkillDamage::TranscendLevel(kSkill) == 0 ? "MoveAttackPosition" : "MoveAttackPosition2", 0);
}

void DragonBlast::Attack() {
    if (!AttackPosition) return;
    monsters = SkillEffect::AllInBox(AttackPosition->position().xy(), {Attack_X, Attack_Y}, static_cast<float>(angle));
    ef();
}

void DragonBlast::ef() { SkillEffect::Strike(kSkill, monsters, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime); }

void DragonBlast::OnAnimationEvent(std::string_view name) {
    if (name == "Attack") Attack();
}
