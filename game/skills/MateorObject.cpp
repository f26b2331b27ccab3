#include "skills/MateorObject.h"
#include "engine/physics/Collider2D.h"

#include "skills/SkillEffect.h"

void MateorObject::Mateor() {
    SkillEffect::PlayOnce(MateorAni, "animation2");
    SkillEffect::SkillSound(15);
}
