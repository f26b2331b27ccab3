#pragma once
// A circle of `radius` (local units, scaled by the larger of the object's scales) at `offset`.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius_) : radius(radius_) {}

    float radius = 0.5f;

    void BuildGeometry(const Frame& frame, Geometry& out) const override;
    bool Reach(Vector2& center, float& radius) const override;
};

}  // namespace engine
