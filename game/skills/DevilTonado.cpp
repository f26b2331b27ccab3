#include "skills/DevilTonado.h"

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
