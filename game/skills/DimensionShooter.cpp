/*
 * Aims a volley once from the launcher's position, keeps its target lists and delay in the public
 * fields, and fires the launches from a coroutine, so Shot returns without waiting for the volley
 * to end.
 */
#include "skills/DimensionShooter.h"

#include "skills/MissileProjectle.h"
#include "skills/ProjectileVolley.h"

#include "engine/physics/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

void DimensionShooter::Shot(int maxCount) { StartCoroutine(CreateMissile(maxCount)); }

engine::Routine DimensionShooter::CreateMissile(int maxCount) {
    ProjectileVolley::Plan plan = ProjectileVolley::Aim(transform().position().xy(), maxCount);
    bossMonsters = plan.bossMonsters;
    monsters = plan.monsters;
    hitMonsters = plan.hitMonsters;
    delayTime = plan.delayTime;
    co_await ProjectileVolley::Fire(gameObject(), MissileProjectle::kTemplate, plan.launches, delayTime);
}
