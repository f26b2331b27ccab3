#include "skills/WolfClaw.h"

#include "skills/SkillEffect.h"

#include "engine/physics/Collider2D.h"
#include "engine/Transform.h"

void WolfClaw::StartWolfAttack(bool isRight) {
    SkillEffect::PlayOnce(animation, "animation2");
    SkillEffect::SkillSound(5);
    _isRight = isRight;
    SkillEffect::Face(transform(), isRight);
}
