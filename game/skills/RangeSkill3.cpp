/*
 * Repeats a box strike on a timer. Attack() searches afresh each time, so an enemy that walks in
 * between two strikes is hit by the next and one that has left is not.
 */
#include "skills/RangeSkill3.h"

#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"

#include "engine/physics/Collider2D.h"
#include "engine/Transform.h"

void RangeSkill3::Cast() {
    StopAllCoroutines();
    StartCoroutine(AttackCor());
}

engine::Routine RangeSkill3::AttackCor() {
    co_await engine::Seconds(0.5f);
    // With the default fields the strikes fall 0.5, 0.9, 1.3, 1.7 and 2.1 s after the cast.
    for (int i = 0; i < hitCount; ++i) {
        Attack();
        co_await engine::Seconds(delayBetweenAttack);
    }
}

void RangeSkill3::Attack() {
    engine::Vector3 centre = SkillEffect::RaisedBox(transform().position(), Attack_Y, HitPosition_Y);
    centre.z = 0;
    if (AttackPosition) AttackPosition->SetPosition(centre);
    monsters = SkillEffect::AllInBox(centre.xy(), {Attack_X, Attack_Y});
    Hit();
}

void RangeSkill3::Hit() { SkillEffect::Strike(kSkill, monsters, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime); }
