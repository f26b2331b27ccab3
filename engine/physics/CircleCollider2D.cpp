/*
 * Turns a circle's radius, offset and object scale into a Box2D circle in a given frame, and into
 * a world circle for cheap rejection.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::BuildGeometry(const Frame& frame, Geometry& out) const {
    Vector3 s = transform().lossyScale();
    out.kind = Geometry::Kind::Circle;
    out.circle.m_p = ToFrame(frame, offset);
    // Radius 0.5 under scale (2, -3) gives 1.5.
    out.circle.m_radius = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::Reach(Vector2& center, float& r) const {
    Vector3 s = transform().lossyScale();
    center = transform().TransformPoint(Vector3(offset)).xy();
    r = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    return true;
}

}  // namespace engine
