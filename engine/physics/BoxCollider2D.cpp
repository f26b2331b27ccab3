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

}  // namespace engine
