#pragma once
// The flight both skill projectiles share: a cubic Bezier curve from the launcher to the enemy's
// hit point, laid out with two random middle points, flown in the fixed step; once the curve is
// done the projectile homes on the target's current hit point, or bursts where it is when the
// enemy has died (layer 7) or is gone.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ProjectileFlight : public engine::Component {
public:
    // Reset and lay out the curve; the launcher sets master and enemy first.
    void Setting();
    // A point within (+-posA, +-posB) of origin, on two whole-degree draws.
    engine::Vector2 PointSetting(engine::Vector2 origin);
    void DrawTrajectory();
    float FourPointBezier(float a, float b, float c, float d) const;

    std::array<engine::Vector2, 4> point{};
    bool hit = false;              // spent
    float t = 0;
    float spd = 1.5f;              // curve parameter per second
    float posA = 10, posB = 5;
    engine::Transform* Target = nullptr;
    engine::Ref<engine::GameObject> master;
    engine::Ref<engine::GameObject> enemy;

protected:
    // One fixed step of flight. Over a dead or lost enemy at the curve's end the projectile
    // bursts: it spawns `burst` where it is, goes back to its pool and returns the burst (or
    // null when the pool has none); otherwise null.
    engine::GameObject* Fly(const std::string& burst);
    bool IsEnemy(const engine::Collider2D& other) const;
    // Spawns a pooled burst at this projectile and returns this projectile to its pool.
    engine::GameObject* Burst(const std::string& burst);
};
