/*
 * Shared steps for skill effects, as static helpers that hold no state. AllInBox gathers the
 * colliders in an area, and Strike hands such a list to SkillController one target at a time. The
 * controllers are looked up on each call, and when one is absent the call does nothing or returns
 * null.
 */
#include "skills/SkillEffect.h"

#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "skills/SkillController.h"
#include "skills/SkillDamage.h"
#include "skills/SkillTargets.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"

void SkillEffect::Face(engine::Transform& t, bool isRight) {
    // Mirrors on x by replacing the whole scale, so a size set earlier is lost.
    t.localScale = isRight ? engine::Vector3{1, 1, 1} : engine::Vector3{-1, 1, 1};
}

void SkillEffect::PlayOnce(engine::SkeletonAnimation* animation, std::string_view name) {
    if (animation) GameController::PlaySpineAni(*animation, name, false);
}

void SkillEffect::SkillSound(int index, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySkillSound(index, volume);
}

void SkillEffect::Strike(int skill, const Colliders& targets, float factor, int hits, float delayTextTime) {
    SkillController* skills = SkillController::Instance();
    if (!skills) return;
    const Colliders list = targets;   // a relay may change the caller's list
    for (const auto& target : list)
        if (engine::Collider2D* c = target.get())
            skills->SetDamage(c, factor, hits, delayTextTime, false, SkillDamage::HitSound(skill), SkillDamage::HitIndex(skill));
}

SkillEffect::Colliders SkillEffect::AllInBox(engine::Vector2 centre, engine::Vector2 size, float angle) {
    return Refs(SkillTargets::Gather(SkillTargets::InBox(centre, size, angle)));
}

engine::Vector3 SkillEffect::RaisedBox(engine::Vector3 at, float attackY, float hitPositionY) {
    // With at.y 10, attackY 4 and hitPositionY 1 the centre is at 13, so the box reaches from 11
    // to 15.
    return {at.x, at.y + attackY / 2 + hitPositionY, at.z};
}

engine::GameObject* SkillEffect::SpawnAt(const char* templateName, engine::Vector3 at) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* o = pools ? pools->Spawn(templateName) : nullptr;
    if (!o) return nullptr;
    // Placed before it is activated, so whatever runs on activation finds it at its spot.
    o->transform().SetPosition(at);
    o->SetActive(true);
    PlayOnce(o->GetComponentInChildren<engine::SkeletonAnimation>(), "animation");
    return o;
}
