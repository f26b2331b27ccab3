#include "skills/DragonRoar.h"
#include "engine/physics/Collider2D.h"

#include "skills/SkillEffect.h"

void DragonRoar::StartAttack(const std::vector<engine::Ref<engine::Collider2D>>& targets) {
    hitMonsters = targets;
    SkillEffect::SkillSound(11);
}
