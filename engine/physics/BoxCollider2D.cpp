/*
 * Turns a box's size, offset and object scale into a Box2D polygon in a given frame, and into a
 * bounding circle for cheap rejection.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/Transform.h"

#include <cmath>

namespace engine {

void BoxCollider2D::BuildGeometry(const Frame& frame, Geometry& out) const {
    Vector3 s = transform().lossyScale();
    b2Vec2 c = ToFrame(frame, offset);
    float hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
    out.kind = Geometry::Kind::Polygon;
    out.polygon.SetAsBox(hx, hy, c, AngleIn(frame) * Mathf::Deg2Rad);
}

bool BoxCollider2D::Reach(Vector2& center, float& radius) const {
    Vector3 s = transform().lossyScale();
    center = transform().TransformPoint(Vector3(offset)).xy();
    // Half the diagonal covers the corners at any rotation: 3 by 4 gives 2.5.
    radius = 0.5f * Vector2{size.x * s.x, size.y * s.y}.magnitude();
    return true;
}

}  // namespace engine
