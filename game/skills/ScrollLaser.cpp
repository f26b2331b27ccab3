/*
 * Chooses targets around the skill and strikes them one after another. StartAttack() sets the
 * limits and fills hitMonsters, then LaserSkill() works through them over time.
 */
#include "skills/ScrollLaser.h"

#include "core/NotificationManager.h"
#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"
#include "skills/SkillTargets.h"

#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

void ScrollLaser::StartAttack() {
    const int t = SkillDamage::TranscendLevel(kSkill);
    // Levels 1 and 2 share the middle values, 4 targets and 10 hits. Both fields are overwritten
    // on each start, so values set on them beforehand have no effect.
    MaxMonsterCount = t == 0 ? 3 : t == 3 ? 5 : 4;
    MaxHitCount = t == 0 ? 8 : t == 3 ? 12 : 10;
    const engine::Vector3 centre = SkillEffect::RaisedBox(transform().position(), Attack_Y, HitPosition_Y);
    if (AttackPosition) AttackPosition->SetPosition(centre);
    SkillTargets::Found found = SkillTargets::InBox(centre.xy(), {Attack_X, Attack_Y}, 0);
    monsters = SkillEffect::Refs(found.monsters);
    hitMonsters = SkillEffect::Refs(SkillTargets::Gather(std::move(found), MaxMonsterCount));
    if (hitMonsters.empty()) {
        if (NotificationManager* toast = NotificationManager::Instance()) toast->SetNoti("주변에 몬스터가 없습니다.");
        return;
    }
    StartCoroutine(LaserSkill());
    SkillEffect::SkillSound(8);
}

engine::Routine ScrollLaser::LaserSkill() {
    const float factor = SkillDamage::Per(kSkill);
    // A copy, because another StartAttack() replaces hitMonsters while this routine is waiting.
    const auto targets = hitMonsters;
    for (const auto& target : targets) {
        if (engine::Collider2D* c = target.get()) SkillEffect::SpawnAt("ScrollLaserObject", c->transform().position());
        co_await engine::Seconds(0.08f);
        // Strikes 0.08 s after its laser appears; with delayTime 0.1, three targets are struck at
        // 0.08, 0.26 and 0.44 s.
        SkillEffect::Strike(kSkill, {target}, factor, MaxHitCount, delayTextTime);
        co_await engine::Seconds(delayTime);
    }
}
