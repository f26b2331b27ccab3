#pragma once
// A pooled soul orb: flies from the slain monster to the character along a randomised cubic
// curve (its end taken from the character at every step) and grants soul experience on touch.

#include "engine/Component.h"
#include "engine/Math.h"

#include <array>

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

class MonsterSoulObj : public engine::Component {
public:
    void Setting();
    engine::Vector2 PointSetting(engine::Vector2 origin) const;
    // The curve at t (not capped) with control points p0..p2 and end p3.
    static engine::Vector2 Bezier(const std::array<engine::Vector2, 3>& p, engine::Vector2 p3, float t);

    std::array<engine::Vector2, 3> point{};
    float t = 0;
    float spd = 1.5f;
    float posA = 10, posB = 5;
    engine::Transform* master = nullptr;
    engine::Transform* enemy = nullptr;
    engine::Transform* Target = nullptr;

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
