/*
 * Picks its targets once at the start, then walks through them in a coroutine, dropping a bolt on
 * each and striking it alone. The transcend level sets both how many targets are taken and how
 * many hits each receives.
 */
#include "skills/LightningSkill.h"

#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"
#include "skills/SkillTargets.h"

#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

void LightningSkill::StartAttack() {
    const int t = SkillDamage::TranscendLevel(kSkill);
    MaxMonsterCount = MaxHitCount = t == 0 ? 4 : t == 3 ? 8 : 6;
    const engine::Vector3 centre = SkillEffect::RaisedBox(transform().position(), Attack_Y, HitPosition_Y);
    if (AttackPosition) AttackPosition->SetPosition(centre);
    SkillTargets::Found found = SkillTargets::InBox(centre.xy(), {Attack_X, Attack_Y}, 0);
    // Must come before the next line, which moves found away.
    monsters = SkillEffect::Refs(found.monsters);
    hitMonsters = SkillEffect::Refs(SkillTargets::Gather(std::move(found), MaxMonsterCount));
    if (hitMonsters.empty()) return;
    StartCoroutine(LightningSkill_());
    SkillEffect::SkillSound(6);
}

engine::Routine LightningSkill::LightningSkill_() {
    // A local copy, so a new StartAttack that refills hitMonsters during the waits cannot disturb
    // this loop.
    const auto targets = hitMonsters;
    for (const auto& target : targets) {
        if (engine::Collider2D* c = target.get()) {
            SkillEffect::SpawnAt("LightningSkillObject", c->transform().position());
            SkillEffect::Strike(kSkill, {target}, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime);
        }
        // The wait also runs for a target that is gone, so the beat stays even.
        co_await engine::Seconds(delayTime);
    }
}
