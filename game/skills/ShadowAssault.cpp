/*
 * Strikes the targets its caller hands over at once, without a search of its own; from transcend
 * level 2 the hit limit is 12 instead of 8.
 */
#include "skills/ShadowAssault.h"
#include "engine/physics/Collider2D.h"

#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"

void ShadowAssault::StartAttack(const std::vector<engine::Ref<engine::Collider2D>>& targets) {
    hitMonsters = targets;
    MaxHitCount = SkillDamage::TranscendLevel(kSkill) >= 2 ? 12 : 8;
    SkillEffect::SkillSound(10);
    SkillEffect::Strike(kSkill, hitMonsters, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime);
}
