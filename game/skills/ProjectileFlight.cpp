/*
 * Moves a projectile along a curve and then towards its target, with t and hit as the state
 * between steps. Setting() clears both and fixes the four curve points, so it must run after
 * master and enemy are assigned. Fly() then advances t until it passes 1, and later calls home in
 * on Target or burst.
 */
#include "skills/ProjectileFlight.h"

#include "battle/Monster.h"
#include "core/ObjectPoolManager.h"
#include "skills/SkillTargets.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"

#include <cmath>

void ProjectileFlight::Setting() {
    hit = false;
    t = 0;
    engine::GameObject* e = enemy.get();
    Target = nullptr;
    if (e) {
        Monster* m = e->GetComponent<Monster>();
        Target = m && m->HitPosition ? m->HitPosition : &e->transform();
    }
    // Without a master the curve starts where the projectile stands; without an enemy it also ends
    // at its start.
    const engine::Vector2 from = master ? master->transform().position().xy() : transform().position().xy();
    const engine::Vector2 to = e ? e->transform().position().xy() : from;
    point[0] = from;
    point[1] = PointSetting(from);
    // Scattered around the enemy's own position, while the curve's end is its hit point.
    point[2] = PointSetting(to);
    point[3] = Target ? Target->position().xy() : to;
}

engine::Vector2 ProjectileFlight::PointSetting(engine::Vector2 origin) {
    // The two angles are drawn separately, so the point can fall anywhere in a rectangle and not
    // just on an ellipse: with posA 10 and posB 5, a = 0 and b = 90 degrees give origin + (10, 5).
    const float a = static_cast<float>(engine::Random::Range(0, 360)) * engine::Mathf::Deg2Rad;
    const float b = static_cast<float>(engine::Random::Range(0, 360)) * engine::Mathf::Deg2Rad;
    return {origin.x + posA * std::cos(a), origin.y + posB * std::sin(b)};
}

float ProjectileFlight::FourPointBezier(float a, float b, float c, float d) const {
    const float u = 1 - t;
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

void ProjectileFlight::DrawTrajectory() {
    transform().SetPosition({FourPointBezier(point[0].x, point[1].x, point[2].x, point[3].x),
                             FourPointBezier(point[0].y, point[1].y, point[2].y, point[3].y), 0});
}

bool ProjectileFlight::IsEnemy(const engine::Collider2D& other) const { return enemy && &other.gameObject() == enemy.get(); }

engine::GameObject* ProjectileFlight::Burst(const std::string& burst) {
    const engine::Vector3 at = transform().position();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* effect = pools ? pools->Spawn(burst) : nullptr;
    if (effect) {
        effect->transform().SetPosition(at);
        effect->SetActive(true);
    }
    if (pools) pools->Despawn(&gameObject());
    return effect;
}

engine::GameObject* ProjectileFlight::Fly(const std::string& burst) {
    if (hit) return nullptr;
    if (t > 1) {
        engine::GameObject* e = enemy.get();
        if (!e || e->layer == SkillTargets::kDeadLayer || !Target) {
            hit = true;
            return Burst(burst);
        }
        // Each step covers a fifth of the remaining distance: 10 units become 8, then 6.4.
        const engine::Vector3 p = transform().position();
        // Target lives on the enemy (its hit point or itself), so it stands while the enemy does.
        transform().SetPosition(p + (Target->position() - p) * 0.2f);
        return nullptr;
    }
    // At a spd of 1.5 the curve lasts about two thirds of a second, whatever its length.
    t += engine::Time::fixedDeltaTime() * spd;
    DrawTrajectory();
    return nullptr;
}
