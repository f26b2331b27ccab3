/*
 * Holds the geometry tests behind the 2D colliders and ties each collider to its physics world.
 * BuildGeometry fills a Geometry in some frame, and Finish must follow before Overlaps is asked,
 * since that starts with the bounds. Convex shapes go to Box2D's tests, with a direct calculation
 * first for upright boxes and circles, while loops are tested edge by edge. The component
 * registers in Awake and reports to the physics world when it is disabled or destroyed.
 */
#include "engine/physics/Collider2D.h"

#include "engine/ComponentKind.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {
// Both shapes of a test are already in the same frame, so Box2D gets this for each of them.
const b2Transform kIdentity = [] {
    b2Transform t;
    t.SetIdentity();
    return t;
}();

// Takes circles and polygons alone: whatever is not a circle is cast to a polygon.
b2Vec2 CenterOf(const b2Shape& s) {
    if (s.GetType() == b2Shape::e_circle) return static_cast<const b2CircleShape&>(s).m_p;
    return static_cast<const b2PolygonShape&>(s).m_centroid;
}

// A box at a right angle without skin is exactly its bounds.
bool Upright(const b2PolygonShape& p) {
    if (p.m_count != 4 || p.m_radius != 0) return false;
    const b2Vec2* v = p.m_vertices;
    // The two patterns cover a first edge that runs along x or along y. The comparison is exact,
    // so a box turned by a hair fails it and is left to Box2D.
    return (v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x) ||
           (v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x && v[3].y == v[0].y);
}

// Distance from p to an upright rectangle (zero inside).
double DistanceToBox(b2Vec2 p, const b2AABB& box) {
    const double dx = std::max({double(box.lowerBound.x) - p.x, 0.0, double(p.x) - box.upperBound.x});
    const double dy = std::max({double(box.lowerBound.y) - p.y, 0.0, double(p.y) - box.upperBound.y});
    return std::sqrt(dx * dx + dy * dy);
}

// What b2TestOverlap answers for upright boxes and circles whose bounds meet, worked out directly
// (every strike tests dozens of pairs); nothing where the gap is within a hair of zero, where
// its own rounding decides, or where it is known to answer otherwise.
std::optional<bool> QuickOverlap(const b2Shape& a, const b2AABB& boxA, const b2Shape& b, const b2AABB& boxB) {
    constexpr double kHair = 1e-3;
    const bool circleA = a.GetType() == b2Shape::e_circle, circleB = b.GetType() == b2Shape::e_circle;
    auto upright = [](const b2Shape& s) {
        return s.GetType() == b2Shape::e_polygon && Upright(static_cast<const b2PolygonShape&>(s));
    };
    auto decide = [&](double gap) -> std::optional<bool> {
        if (gap < -kHair) return true;
        if (gap > kHair) return false;
        return std::nullopt;
    };
    if (circleA && circleB) {
        const auto& x = static_cast<const b2CircleShape&>(a);
        const auto& y = static_cast<const b2CircleShape&>(b);
        const double dx = double(x.m_p.x) - y.m_p.x, dy = double(x.m_p.y) - y.m_p.y;
        // Centres 3 apart with radii 1 and 1.5 leave a gap of 0.5: no overlap.
        return decide(std::sqrt(dx * dx + dy * dy) - x.m_radius - y.m_radius);
    }
    if (circleA != circleB) {
        const auto& c = static_cast<const b2CircleShape&>(circleA ? a : b);
        const b2Shape& box = circleA ? b : a;
        if (!upright(box)) return std::nullopt;
        // A centre inside the box has distance zero, so the gap is minus the radius.
        return decide(DistanceToBox(c.m_p, circleA ? boxB : boxA) - c.m_radius);
    }
    if (!upright(a) || !upright(b)) return std::nullopt;
    // Box2D misses some overlaps of boxes with edges in line (two monsters on the same ground):
    // those keep its answer.
    auto near = [&](float x, float y) { return std::fabs(double(x) - y) <= kHair; };
    if (near(boxA.lowerBound.x, boxB.lowerBound.x) || near(boxA.upperBound.x, boxB.upperBound.x) ||
        near(boxA.lowerBound.y, boxB.lowerBound.y) || near(boxA.upperBound.y, boxB.upperBound.y))
        return std::nullopt;
    const double ox = std::min(boxA.upperBound.x, boxB.upperBound.x) - std::max(boxA.lowerBound.x, boxB.lowerBound.x);
    const double oy = std::min(boxA.upperBound.y, boxB.upperBound.y) - std::max(boxA.lowerBound.y, boxB.lowerBound.y);
    // The shallower axis decides. Overlaps of 1 in x and 0.5 in y give a gap of -0.5, so the boxes
    // meet; a negative overlap on either axis gives a positive gap.
    return decide(-std::min(ox, oy));
}

bool EdgeOverlaps(b2Vec2 a, b2Vec2 b, const b2Shape& other) {
    b2EdgeShape edge;
    edge.SetTwoSided(a, b);
    // Box2D gives an edge a skin by default; without it the outline is tested as drawn.
    edge.m_radius = 0;
    return b2TestOverlap(&edge, 0, &other, 0, kIdentity, kIdentity);
}
}  // namespace

// ---- geometry ---------------------------------------------------------------------------

const b2Shape* Collider2D::Geometry::shape() const {
    switch (kind) {
        case Kind::Polygon: return &polygon;
        case Kind::Circle: return &circle;
        case Kind::Loop: return nullptr;
    }
    return nullptr;
}

void Collider2D::Geometry::Finish(bool skin) {
    switch (kind) {
        case Kind::Polygon:
            // The radius is set before ComputeAABB, which widens the bounds by it.
            polygon.m_radius = skin ? b2_polygonRadius : 0.0f;
            polygon.ComputeAABB(&aabb, kIdentity, 0);
            break;
        case Kind::Circle:
            circle.ComputeAABB(&aabb, kIdentity, 0);
            break;
        case Kind::Loop: {
            if (loop.empty()) {
                aabb.lowerBound = aabb.upperBound = b2Vec2(0, 0);
                break;
            }
            aabb.lowerBound = aabb.upperBound = loop[0];
            for (const b2Vec2& p : loop) {
                aabb.lowerBound = b2Min(aabb.lowerBound, p);
                aabb.upperBound = b2Max(aabb.upperBound, p);
            }
            break;
        }
    }
}

bool Collider2D::Geometry::Contains(b2Vec2 p) const {
    switch (kind) {
        case Kind::Polygon: return polygon.TestPoint(kIdentity, p);
        case Kind::Circle: return circle.TestPoint(kIdentity, p);
        case Kind::Loop: {
            // Even-odd crossings; a point on the outline counts as inside.
            bool inside = false;
            const std::size_t n = loop.size();
            // j trails i by one corner and starts at the last, so the closing edge is tested too.
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                b2Vec2 a = loop[i], b = loop[j];
                b2Vec2 ab = b - a, ap = p - a;
                float cross = ab.x * ap.y - ab.y * ap.x;
                // A cross product near zero puts p on the edge's line, and the dot product is zero
                // or less between its ends. The tolerance grows with the edge because the cross
                // product does.
                if (std::fabs(cross) <= 1e-6f * (ab.Length() + 1) && b2Dot(ap, p - b) <= 0) return true;
                // The first test holds only when the ends lie on different sides of p's height, so
                // the division cannot be by zero and a corner shared by two edges is not counted
                // twice.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            return inside;
        }
    }
    return false;
}

bool Collider2D::Geometry::Overlaps(const b2Shape& probe, const b2AABB& probeBox) const {
    if (!b2TestOverlap(aabb, probeBox)) return false;
    if (const b2Shape* s = shape()) {
        if (auto quick = QuickOverlap(*s, aabb, probe, probeBox)) return *quick;
        return b2TestOverlap(s, 0, &probe, 0, kIdentity, kIdentity);
    }
    const std::size_t n = loop.size();
    if (n < 2) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (EdgeOverlaps(loop[i], loop[(i + 1) % n], probe)) return true;
    // Edges alone would miss a probe that crosses none of them.
    return Contains(CenterOf(probe));   // the probe lies wholly inside
}

bool Collider2D::Geometry::Overlaps(const Geometry& other) const {
    if (const b2Shape* s = other.shape()) return Overlaps(*s, other.aabb);
    // Here the other shape is a loop. If this one is convex the sides are swapped, and the call
    // ends in the probe test above; past this line both are loops.
    if (shape()) return other.Overlaps(*this);
    if (!b2TestOverlap(aabb, other.aabb) || loop.size() < 2 || other.loop.size() < 2) return false;
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(loop[i], loop[(i + 1) % n]);
        edge.m_radius = 0;
        const std::size_t m = other.loop.size();
        for (std::size_t k = 0; k < m; ++k)
            if (EdgeOverlaps(other.loop[k], other.loop[(k + 1) % m], edge)) return true;
    }
    // With no edges crossing, the loops are either apart or one inside the other, so one corner of
    // each settles it.
    return Contains(other.loop[0]) || other.Contains(loop[0]);
}

// Writes `fraction` and `normal` only on a hit. A loop keeps the smallest fraction among its
// edges, which is the hit nearest to `from`.
bool Collider2D::Geometry::RayCast(b2Vec2 from, b2Vec2 to, float& fraction, b2Vec2& normal) const {
    b2RayCastInput in;
    in.p1 = from;
    in.p2 = to;
    in.maxFraction = 1;
    b2RayCastOutput out;
    if (const b2Shape* s = shape()) {
        if (!s->RayCast(&out, in, kIdentity, 0)) return false;
        fraction = out.fraction;
        normal = out.normal;
        return true;
    }
    bool hit = false;
    const std::size_t n = loop.size();
    for (std::size_t i = 0; n >= 2 && i < n; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(loop[i], loop[(i + 1) % n]);
        if (edge.RayCast(&out, in, kIdentity, 0) && (!hit || out.fraction < fraction)) {
            hit = true;
            fraction = out.fraction;
            normal = out.normal;
        }
    }
    return hit;
}

// ---- the component ----------------------------------------------------------------------

b2Vec2 Collider2D::ToFrame(const Frame& frame, Vector2 local) const {
    Vector3 w = transform().TransformPoint(Vector3(local.x, local.y, 0));
    float dx = w.x - frame.position.x, dy = w.y - frame.position.y;
    if (frame.angleDegrees == 0) return {dx, dy};
    // Turns the offset back by the frame's angle. In a frame at (1, 0) turned by 90 degrees, world
    // point (1, 2) becomes (2, 0).
    float r = -frame.angleDegrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {dx * c - dy * s, dx * s + dy * c};
}

float Collider2D::AngleIn(const Frame& frame) const { return transform().eulerAngles().z - frame.angleDegrees; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // SyncFixture stores the body it found for a solid collider. Until then the parents are walked
    // on each call, and the result is not kept.
    if (bodyResolved_) return body_.get();
    // GetComponentInParent<Rigidbody2D> without a dynamic_cast per component: the trigger
    // pass asks this of colliders every step.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody2D* body = FirstOf<Rigidbody2D>(*o)) return body;
    return nullptr;
}

Vector2 Collider2D::boundsCenter() const {
    Geometry g;
    // The default frame sits at the world origin unturned, so the bounds come out in world space.
    BuildGeometry({}, g);
    g.Finish(false);
    b2Vec2 c = g.aabb.GetCenter();
    return {c.x, c.y};
}

Vector2 Collider2D::boundsSize() const {
    Geometry g;
    BuildGeometry({}, g);
    g.Finish(false);
    b2Vec2 e = g.aabb.GetExtents();
    // Extents are half sizes.
    return {2 * e.x, 2 * e.y};
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    Geometry g;
    BuildGeometry({}, g);
    g.Finish(false);
    return g.Contains({p.x, p.y});
}

void Collider2D::Awake() {
    physics_ = &PhysicsWorld2D::Of(gameObject().world());
    physics_->Add(*this);
}

void Collider2D::OnDisable() {
    // The physics world ends this collider's trigger pairs at once and tells the other sides.
    if (physics_) physics_->ColliderGone(*this);
}

void Collider2D::OnDestroy() {
    if (!physics_) return;
    // Pairs are ended while the collider is still registered. Afterwards physics_ is null, as it
    // also is when the physics world went first, and the guard above relies on that.
    physics_->ColliderGone(*this);
    physics_->Remove(*this);
    physics_ = nullptr;
}

}  // namespace engine
