/*
 * Picks the targets of one impact and strikes them. Mateor() only starts the visual and its sound;
 * the damage waits for the "StartAttack" event, whose handler fills hitMonsters and calls ef() in
 * the same pass.
 */
#include "skills/MateorObject.h"

#include "battle/CameraManager.h"
#include "core/SoundManager.h"
#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"
#include "skills/SkillTargets.h"

#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

void MateorObject::Mateor() {
    SkillEffect::PlayOnce(MateorAni, "animation2");
    SkillEffect::SkillSound(15);
}

void MateorObject::StartAttack() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(3, 0.5f);
    if (CameraManager* camera = CameraManager::Instance()) camera->CameraShakeWithGain(0.03f, 0.1f);
    const engine::Vector3 centre = SkillEffect::RaisedBox(transform().position(), Attack_Y, HitPosition_Y);
    if (AttackPosition) AttackPosition->SetPosition(centre);
    SkillTargets::Found found = SkillTargets::InBox(centre.xy(), {Attack_X, Attack_Y}, 0);
    // The monster list is copied out before the next line moves found into Gather(); in the other
    // order it would read a moved-from value.
    monsters = SkillEffect::Refs(found.monsters);
    hitMonsters = SkillEffect::Refs(SkillTargets::Gather(std::move(found), MaxMonsterCount));
    ef();
}

void MateorObject::ef() { SkillEffect::Strike(kSkill, hitMonsters, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime); }

// The impact's "Expolsion" event is the visual's alone.
void MateorObject::OnAnimationEvent(std::string_view name) {
    if (name == "StartAttack") StartAttack();
}
