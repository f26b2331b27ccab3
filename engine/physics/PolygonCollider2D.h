#pragma once
// A closed polygon through `points` (local, in order, the last joined to the first), convex or
// not: the camera bounds of a map are one. A convex polygon of up to 8 corners collides as a
// solid; any other collides by its outline.

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vector2> points_) : points(std::move(points_)) {}

    std::vector<Vector2> points;

    std::vector<Vector2> WorldPoints() const;
    void BuildGeometry(const Frame& frame, Geometry& out) const override;
};

}  // namespace engine
