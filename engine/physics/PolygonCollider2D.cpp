/*
 * Gives a polygon's corners in world space and builds its collision shape in a frame: solid when
 * SolidConvex accepts them, otherwise a closed outline.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/Transform.h"

#include <cmath>

namespace engine {

namespace {
// Convex, of 3 to 8 corners that Box2D keeps apart, with some area: then it is a solid shape.
bool SolidConvex(const std::vector<b2Vec2>& p) {
    const std::size_t n = p.size();
    if (n < 3 || n > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
    float area = 0;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        b2Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        if (b2DistanceSquared(a, b) < 0.01f * 0.01f) return false;
        area += a.x * b.y - b.x * a.y;
        float turn = b2Cross(b - a, c - b);
        int s = turn > 1e-7f ? 1 : (turn < -1e-7f ? -1 : 0);
        // A nearly straight corner neither sets nor contradicts the turning direction.
        if (s == 0) continue;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    // `area` is twice the signed area: a unit square gives 2 or -2 by its winding, hence the fabs.
    return std::fabs(area) > 1e-4f && sign != 0;
}
}  // namespace

std::vector<Vector2> PolygonCollider2D::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (Vector2 p : points) out.push_back(transform().TransformPoint(Vector3(p + offset)).xy());
    return out;
}

void PolygonCollider2D::BuildGeometry(const Frame& frame, Geometry& out) const {
    out.loop.clear();
    // The loop is filled first because the convexity test and both kinds of shape start from it.
    for (Vector2 p : points) out.loop.push_back(ToFrame(frame, p + offset));
    if (SolidConvex(out.loop)) {
        out.kind = Geometry::Kind::Polygon;
        out.polygon.Set(out.loop.data(), static_cast<int32>(out.loop.size()));
    } else {
        out.kind = Geometry::Kind::Loop;
    }
}

}  // namespace engine
