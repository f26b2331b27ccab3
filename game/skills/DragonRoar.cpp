/*
 * Splits the roar into two independent parts: a coroutine that checks the beam points in random
 * order, and a strike that waits for the animation event. StartAttack must run before that event,
 * since it supplies the targets.
 */
#include "skills/DragonRoar.h"

#include "battle/CameraManager.h"
#include "core/GameController.h"
#include "skills/DragonBeam.h"
#include "skills/SkillDamage.h"
#include "skills/SkillEffect.h"

#include "engine/physics/Collider2D.h"

void DragonRoar::StartAttack(const std::vector<engine::Ref<engine::Collider2D>>& targets) {
    hitMonsters = targets;
    SkillEffect::SkillSound(11);
    StartCoroutine(Beam());
}

engine::Routine DragonRoar::Beam() {
    // Shuffles a copy, so DragonBeams keeps its own order.
    std::vector<DragonBeam*> order = DragonBeams;
    GameController::Shuffle(order);
    // A short pause after the first point and after every fifth from there.
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->GroundCheck();
        // With 12 points the pauses follow the 1st, 6th and 11th.
        if (i % 5 == 0) co_await engine::Seconds(0.03f);
    }
}

void DragonRoar::DevilRoar() {
    SkillEffect::Strike(kSkill, hitMonsters, SkillDamage::Per(kSkill), MaxHitCount, delayTextTime);
    if (CameraManager* camera = CameraManager::Instance()) camera->CameraShakeWithGain(0.05f, 0.5f);
}

void DragonRoar::OnAnimationEvent(std::string_view name) {
    if (name == "DevilRoar") DevilRoar();
}
