/*
 * Turns a box search into an ordered list of targets and sends one pooled projectile at each.
 * Aim() fills a Plan, whose launches and delayTime are the arguments Fire() needs; Fire() then
 * calls Launch() for one entry after another.
 */
#include "skills/ProjectileVolley.h"

#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "skills/ProjectileFlight.h"
#include "skills/SkillTargets.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

ProjectileVolley::Plan ProjectileVolley::Aim(engine::Vector2 centre, int maxCount) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySkillSound(7, 0.5f);
    SkillTargets::Found found = SkillTargets::InBox(centre, {kBoxWidth, kBoxHeight}, 0);
    Plan plan;
    // A maxCount of 5 gives 0.1 s between launches, even if fewer monsters are kept below; zero or
    // less gives no delay instead of a division by zero.
    plan.delayTime = maxCount > 0 ? 0.5f / static_cast<float>(maxCount) : 0;
    plan.bossMonsters.assign(found.bosses.begin(), found.bosses.end());
    plan.monsters.assign(found.monsters.begin(), found.monsters.end());
    if (!found.bosses.empty()) {
        GameController::Shuffle(found.bosses);
        plan.hitMonsters.assign(found.bosses.begin(), found.bosses.end());
        const int n = static_cast<int>(found.bosses.size());
        // With 2 bosses and a maxCount of 5, c runs from 5 to 1 and picks elements 1, 0, 1, 0, 1.
        for (int c = maxCount; c >= 1; --c) plan.launches.push_back(plan.hitMonsters[static_cast<std::size_t>(c % n)]);
        return plan;
    }
    GameController::Shuffle(found.monsters);
    const auto kept = GameController::GetObjectCount(found.monsters, maxCount);
    plan.hitMonsters.assign(kept.begin(), kept.end());
    // The kept monsters are taken from the back, once each: three give elements 2, 1, 0.
    for (int c = static_cast<int>(kept.size()); c >= 1; --c)
        plan.launches.push_back(plan.hitMonsters[static_cast<std::size_t>(c - 1)]);
    return plan;
}

engine::Routine ProjectileVolley::Fire(engine::GameObject& master, std::string templateName, Colliders launches,
                                       float delayTime) {
    if (launches.empty()) co_return;
    for (const auto& target : launches) {
        // A target gone by its turn is skipped, but its wait still runs.
        if (engine::Collider2D* c = target.get()) Launch(templateName, master, master.transform().position(), *c);
        co_await engine::Seconds(delayTime);
    }
    co_await engine::NextFrame();
}

void ProjectileVolley::Launch(const std::string& templateName, engine::GameObject& master, engine::Vector3 from,
                              engine::Collider2D& target) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* shot = pools ? pools->Spawn(templateName) : nullptr;
    if (!shot) return;
    shot->transform().SetPosition(from);
    if (auto* flight = shot->GetComponent<ProjectileFlight>()) {
        flight->master = &master;
        flight->enemy = &target.gameObject();
        // Needs master and enemy set, and runs before the shot is shown, so no hit or t from an
        // earlier flight is carried into this one.
        flight->Setting();
    }
    shot->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayShootSound();
}
