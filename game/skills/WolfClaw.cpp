/*
 * Plays a claw attack: the start sets animation, sound and facing, and the animation's events
 * later deal the hits through Claw.
 */
#include "skills/WolfClaw.h"

#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"

#include "engine/physics/Collider2D.h"
#include "engine/Transform.h"

void WolfClaw::StartWolfAttack(bool isRight) {
    SkillEffect::PlayOnce(animation, "animation2");
    SkillEffect::SkillSound(5);
    _isRight = isRight;
    SkillEffect::Face(transform(), isRight);
}

void WolfClaw::WolfAttack1() { Claw(AttackPosition); }

void WolfClaw::WolfAttack2() { Claw(AttackPosition2); }

void WolfClaw::Claw(const engine::Transform* at) {
    if (!at) return;
    // Filled before ef, which strikes whatever the list holds. The second claw replaces the
    // first's list, so a target in both boxes is struck by both.
    monsters = SkillEffect::AllInBox(at->position().xy(), {Attack_X, Attack_Y}, static_cast<float>(angle));
    ef();
}

void WolfClaw::ef() { SkillEffect::Strike(kSkill, monsters, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime); }

void WolfClaw::OnAnimationEvent(std::string_view name) {
    if (name == "WolfAttack1") WolfAttack1();
    else if (name == "WolfAttack2") WolfAttack2();
}
