/*
 * Runs one cast as two coroutines that share no signal, only hitCount and delayBetweenAttack. Each
 * strike gathers its targets afresh, so enemies that enter or leave the circle between beats are
 * handled.
 */
#include "skills/Blackhole.h"

#include "core/SoundManager.h"
#include "data/DataController.h"
#include "skills/SkillEffect.h"
#include "skills/SkillDamage.h"
#include "skills/SkillTargets.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

namespace {
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void Clip(int index) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(index, 0.5f);
}
}  // namespace

int Blackhole::Strikes(int transcendLevel) {
    if (transcendLevel <= 0) return 10;
    return transcendLevel > 2 ? 20 : 15;
}

void Blackhole::Cast() {
    Show(endParticle, false);
    Show(castParticle, false);
    Show(loopingParticle, false);
    const auto& skills = DataController::playerData().SkillDatas;
    // Set before the routines start, since both read hitCount. A skill list too short to hold this
    // skill counts as level 0, giving 10 strikes.
    hitCount = Strikes(skills.size() > kSkill ? skills[kSkill].transcendLevel : 0);
    // Ends the routines of an earlier cast on this object; otherwise two strike loops would
    // overlap.
    StopAllCoroutines();
    StartCoroutine(Flow());
    StartCoroutine(AttackCor());
}

engine::Routine Blackhole::Flow() {
    Show(endParticle, false);
    Show(castParticle, true);
    Clip(4);
    co_await engine::Seconds(castFXDuration);
    Show(loopingParticle, true);
    Clip(5);
    // With the default timings and 10 strikes this waits 1.7 s, so the end effect starts at 2.8 s.
    // AttackCor's last strike falls at 0.8 + 9 * 0.2 = 2.6 s, just before it. Changing one
    // routine's timing means checking the other.
    co_await engine::Seconds(delayBetweenAttack * static_cast<float>(hitCount) - 0.3f);
    Show(endParticle, true);
    Show(castParticle, false);
    Show(loopingParticle, false);
    Clip(6);
}

engine::Routine Blackhole::AttackCor() {
    co_await engine::Seconds(0.8f);
    for (int i = 0; i < hitCount; ++i) {
        Attack();
        co_await engine::Seconds(delayBetweenAttack);
    }
}

void Blackhole::Attack() {
    const engine::Vector2 centre = (AttackPosition ? AttackPosition->position() : transform().position()).xy();
    const auto found = SkillTargets::Gather(SkillTargets::InCircle(centre, Radius));
    monsters.assign(found.begin(), found.end());
    Hit();
}

void Blackhole::Hit() { SkillEffect::Strike(kSkill, monsters, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime); }
