/*
 * Aims one bolt, then strikes after a delay. StartAttack() settles hitMonsters and ef() reads it
 * later, so leaving the box in between does not spare a target, while the damage factor is taken
 * only at the strike.
 */
#include "skills/RangeSkill2.h"

#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"
#include "skills/SkillTargets.h"

#include "engine/physics/Collider2D.h"
#include "engine/Transform.h"

void RangeSkill2::StartAttack(bool isRight, std::optional<std::vector<engine::Ref<engine::Collider2D>>> targets) {
    _isRight = isRight;
    engine::Vector3 centre = SkillEffect::RaisedBox(transform().position(), Attack_Y, HitPosition_Y);
    if (IsForwardSkill) {
        // With Attack_X 4 the centre lies 2 units ahead.
        centre.x += isRight ? Attack_X / 2 : -Attack_X / 2;
        SkillEffect::Face(transform(), isRight);
    }
    if (AttackPosition) AttackPosition->SetPosition(centre);
    if (targets) {
        hitMonsters = std::move(*targets);
    } else {
        SkillTargets::Found found = SkillTargets::InBox(centre.xy(), {Attack_X, Attack_Y}, 0);
        monsters = SkillEffect::Refs(found.monsters);
        hitMonsters = SkillEffect::Refs(SkillTargets::Gather(std::move(found), MaxMonsterCount, SkillTargets::Room::LessBosses));
    }
    // A restart before the pending strike replaces it; otherwise both would fire on the new
    // targets.
    CancelInvoke("ef");
    Invoke("ef", delayTime, [this] { ef(); });
}

void RangeSkill2::ef() { SkillEffect::Strike(kSkill, hitMonsters, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime); }

void RangeSkill2::OnDisable() { CancelInvoke("ef"); }
