/*
 * Launches one volley per Shot: the plan is aimed once from the launcher's position, its target
 * lists and delay are copied to the public fields, and the launches are then fired in a coroutine.
 */
#include "skills/BallShooter.h"

#include "skills/CurveProjectle.h"
#include "skills/ProjectileVolley.h"

#include "engine/physics/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void BallShooter::Shot(int maxCount) { StartCoroutine(CreateMissile(maxCount)); }

engine::Routine BallShooter::CreateMissile(int maxCount) {
    if (DemonParticle) {
        // Switching off first makes the switch on take effect even when the effect is still active
        // from the volley before.
        DemonParticle->SetActive(false);
        DemonParticle->SetActive(true);
    }
    ProjectileVolley::Plan plan = ProjectileVolley::Aim(transform().position().xy(), maxCount);
    bossMonsters = plan.bossMonsters;
    monsters = plan.monsters;
    hitMonsters = plan.hitMonsters;
    delayTime = plan.delayTime;
    co_await ProjectileVolley::Fire(gameObject(), CurveProjectle::kTemplate, plan.launches, delayTime);
}
