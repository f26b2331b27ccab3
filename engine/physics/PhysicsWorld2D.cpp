/*
 * Runs Box2D for a world, answers overlap and ray queries, and sends collision and trigger
 * callbacks. Step carries transforms and body settings into Box2D, advances it, writes the results
 * back, and then calls game code. Queries and the trigger pass do not use Box2D's fixtures: they
 * build shapes from the transforms as they stand. colliders_ is kept sorted by instance id, and
 * query results and trigger pairs take their order from it. Colliders and bodies hold raw Box2D
 * pointers, so each removal here must clear them along with the object they point to.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_timer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <limits>

namespace engine {

namespace {
enum { kEnter, kStay, kExit };

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Decides whether a collider can keep its fixture. Corners are compared in order, with a small
// tolerance so that rounding in the frame conversion does not cause a rebuild on each step.
bool SameShape(const Collider2D::Geometry& a, const Collider2D::Geometry& b) {
    if (a.kind != b.kind) return false;
    auto near = [](b2Vec2 p, b2Vec2 q) { return std::fabs(p.x - q.x) < 1e-6f && std::fabs(p.y - q.y) < 1e-6f; };
    switch (a.kind) {
        case Collider2D::Geometry::Kind::Polygon:
            if (a.polygon.m_count != b.polygon.m_count) return false;
            for (int i = 0; i < a.polygon.m_count; ++i)
                if (!near(a.polygon.m_vertices[i], b.polygon.m_vertices[i])) return false;
            return true;
        case Collider2D::Geometry::Kind::Circle:
            return near(a.circle.m_p, b.circle.m_p) && std::fabs(a.circle.m_radius - b.circle.m_radius) < 1e-6f;
        case Collider2D::Geometry::Kind::Loop:
            if (a.loop.size() != b.loop.size()) return false;
            for (std::size_t i = 0; i < a.loop.size(); ++i)
                if (!near(a.loop[i], b.loop[i])) return false;
            return true;
    }
    return false;
}

bool Older(const Collider2D* a, const Collider2D* b) { return a->instanceId() < b->instanceId(); }

// Touching pairs by their older collider, then by the other.
template <class P> bool PairBefore(const P& x, const P& y) {
    if (x.a != y.a) return Older(x.a, y.a);
    return Older(x.b, y.b);
}

template <class Fn>
void Deliver(GameObject& o, const char* what, Fn fn) {
    const auto& list = o.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        // Asked just before each call, since an earlier component's callback may have disabled
        // this one.
        if (!c->isActiveAndEnabled()) continue;
        // Each call has its own try, so a component that throws is logged and the next ones still
        // hear the event.
        try {
            fn(*c);
        } catch (const std::exception& e) {
            Debug::LogException(std::string(what) + " of " + o.name() + ": " + e.what(), CurrentStackTrace());
        } catch (...) {
            Debug::LogException(std::string(what) + " of " + o.name() + ": unknown exception", CurrentStackTrace());
        }
    }
}
}  // namespace

// Box2D calls this from inside its step, when its world is locked against adding or removing
// bodies. ShouldCollide therefore just reads the layer matrix, and BeginContact just records the
// contact; SendCollisions runs game code after the step.
struct PhysicsWorld2D::Listener : b2ContactListener, b2ContactFilter {
    explicit Listener(PhysicsWorld2D& w) : physics(w) {}
    PhysicsWorld2D& physics;

    // The pointer is the one SyncFixture stores when it creates the fixture.
    static Collider2D* Of(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = Of(a);
        Collider2D* cb = Of(b);
        return ca && cb && physics.LayersMeet(ca->gameObject().layer, cb->gameObject().layer);
    }
    void BeginContact(b2Contact* contact) override {
        Collider2D* a = Of(contact->GetFixtureA());
        Collider2D* b = Of(contact->GetFixtureB());
        if (!a || !b) return;
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        int n = contact->GetManifold()->pointCount;
        // Two contact points are reported as their middle: (1, 0) and (3, 0) give (2, 0).
        b2Vec2 p = n > 1 ? 0.5f * (m.points[0] + m.points[1]) : (n == 1 ? m.points[0] : b2Vec2(0, 0));
        physics.contacts_.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), {p.x, p.y}, {m.normal.x, m.normal.y}});
    }
};

// ---- the service --------------------------------------------------------------------------

PhysicsWorld2D& PhysicsWorld2D::Of(World& world) {
    // The first call for a world creates the service, and its constructor hooks Step into the
    // physics stage.
    if (auto* p = world.Service<PhysicsWorld2D>()) return *p;
    return world.SetService(std::make_shared<PhysicsWorld2D>(world));
}

PhysicsWorld2D::PhysicsWorld2D(World& world)
    : world_(world), box2d_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
    // Each pair of layers meets until IgnoreLayerCollision parts it.
    std::fill(std::begin(matrix_), std::end(matrix_), kAllLayers);
    box2d_->SetContactListener(listener_.get());
    box2d_->SetContactFilter(listener_.get());
    hook_ = world_.AddHook(Stage::Physics, [this] { Step(); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The hook captures `this`, so it must go before the object does.
    world_.RemoveHook(Stage::Physics, hook_);
    // Components may outlive this service. Their Box2D objects are freed with box2d_, so the
    // pointers are cleared here, and the colliders' null checks on physics_ then skip their later
    // calls.
    for (Collider2D* c : colliders_) {
        c->physics_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
    }
    for (Rigidbody2D* r : bodies_) {
        r->physics_ = nullptr;
        r->body_ = nullptr;
    }
}

void PhysicsWorld2D::Add(Collider2D& c) {
    // Inserts by instance id to keep the list sorted. No fixture is made yet; the next
    // SyncColliders does that.
    auto at = std::upper_bound(colliders_.begin(), colliders_.end(), &c, Older);
    colliders_.insert(at, &c);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    // The fixture goes before the body it may hang on, because DestroyFixture reads the body
    // through it.
    DestroyFixture(c);
    if (c.ownBody_) box2d_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    // Recorded contacts stay in the list with one side cleared, and SendCollisions passes over
    // them.
    for (Contact& k : contacts_)
        if (k.a == &c || k.b == &c) k.a = nullptr;
}

void PhysicsWorld2D::Add(Rigidbody2D& r) {
    b2BodyDef def;
    def.type = ToBox2D(r.bodyType);
    Vector2 p = r.transform().position().xy();
    def.position.Set(p.x, p.y);
    def.angle = r.transform().eulerAngles().z * Mathf::Deg2Rad;
    def.enabled = r.gameObject().activeInHierarchy();
    r.body_ = box2d_->CreateBody(&def);
    r.builtType_ = r.bodyType;
    // Remembers the pose the body was created with, so PlaceBodies does not take it for a move by
    // game code.
    r.placed_ = p;
    r.placedAngle_ = r.transform().eulerAngles().z;
    r.placedValid_ = true;
    bodies_.push_back(&r);
    // Colliders on this object or below it may now belong to the new body, so the next sync looks
    // up their bodies again.
    attachmentsDirty_ = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D& r) {
    // The body takes its fixtures with it.
    for (Collider2D* c : colliders_)
        if (c->fixture_ && c->fixture_->GetBody() == r.body_) {
            c->fixture_ = nullptr;
            // No real layer is -1, so the record cannot match until a new fixture is built.
            c->builtLayer_ = -1;
        }
    if (r.body_) box2d_->DestroyBody(r.body_);
    r.body_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &r), bodies_.end());
    // Colliders that hung on this body find another one further up, or turn static, at the next
    // sync.
    attachmentsDirty_ = true;
}

void PhysicsWorld2D::DestroyFixture(Collider2D& c) {
    if (!c.fixture_) return;
    b2Body* body = c.fixture_->GetBody();
    body->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    c.builtLayer_ = -1;
    // Losing a fixture changes the body's mass and inertia, so Step has to set them again. This
    // does not apply to a collider's own static body.
    if (Rigidbody2D* r = c.body_.get(); r && r->body_ == body) r->massDirty_ = true;
}

// ---- layers -------------------------------------------------------------------------------

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        // Both rows are changed together, which keeps LayersMeet(a, b) equal to LayersMeet(b, a).
        matrix_[a] &= ~LayerBit(b);
        matrix_[b] &= ~LayerBit(a);
    } else {
        matrix_[a] |= LayerBit(b);
        matrix_[b] |= LayerBit(a);
    }
    // Makes Box2D ask ShouldCollide again for contacts that already exist; otherwise pairs already
    // touching would go on by the old rule.
    for (Collider2D* c : colliders_)
        if (c->fixture_) c->fixture_->Refilter();
}

// Layers outside 0-31 meet nothing, so they are reported as ignored.
bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const { return !LayersMeet(a, b); }

bool PhysicsWorld2D::LayersMeet(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (matrix_[a] & LayerBit(b)) != 0;
}

Vector2 PhysicsWorld2D::gravity() const {
    b2Vec2 g = box2d_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(Vector2 g) { box2d_->SetGravity({g.x, g.y}); }

// ---- queries ------------------------------------------------------------------------------

namespace {
// False when the collider's bounding circle surely misses the box.
bool MayReach(const Collider2D& c, const b2AABB& box) {
    Vector2 p;
    float r = 0;
    // A collider that cannot give a bounding circle goes on to the full test.
    if (!c.Reach(p, r)) return true;
    // The added thousandth keeps rounding from dropping a collider that just touches the box.
    const float slack = r + 1e-3f;
    return p.x + slack >= box.lowerBound.x && p.x - slack <= box.upperBound.x && p.y + slack >= box.lowerBound.y &&
           p.y - slack <= box.upperBound.y;
}
}  // namespace

bool PhysicsWorld2D::Queryable(const Collider2D& c, LayerMask mask) const {
    // A layer outside 0-31 has no bit, so no mask selects it, not even kAllLayers.
    return (mask & LayerBit(c.gameObject().layer)) != 0 && c.isActiveAndEnabled() && (queriesHitTriggers || !c.isTrigger);
}

// Appends the colliders that overlap the probe, oldest first. `keep` is called after each find,
// and false ends the search. The tests run from cheap to costly: layer and state, bounding circle,
// then the built shape.
template <class Keep>
void PhysicsWorld2D::Collect(const b2Shape& probe, LayerMask mask, std::vector<Collider2D*>& out, Keep keep) {
    b2AABB box;
    b2Transform id;
    id.SetIdentity();
    probe.ComputeAABB(&box, id, 0);
    // A callback may add or remove colliders; the list is read by index as it stands.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!Queryable(*c, mask) || !MayReach(*c, box)) continue;
        c->BuildGeometry({}, probe_);
        // No skin here: queries use the exact outline, while fixtures get Box2D's margin.
        probe_.Finish(false);
        if (probe_.Overlaps(probe, box)) {
            out.push_back(c);
            if (!keep()) return;
        }
    }
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, LayerMask mask) {
    b2PolygonShape box;
    // SetAsBox takes half sizes and radians. fabs lets a size with a negative sign mean the same
    // box.
    box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, {center.x, center.y}, angle * Mathf::Deg2Rad);
    box.m_radius = 0;
    std::vector<Collider2D*> out;
    Collect(box, mask, out, [] { return true; });
    return out;
}

Collider2D* PhysicsWorld2D::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask) {
    b2PolygonShape box;
    box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, {center.x, center.y}, angle * Mathf::Deg2Rad);
    box.m_radius = 0;
    std::vector<Collider2D*> out;
    // Stops at the first find, so the answer is the oldest overlapping collider, not the nearest.
    Collect(box, mask, out, [] { return false; });
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = std::fabs(radius);
    std::vector<Collider2D*> out;
    Collect(circle, mask, out, [] { return true; });
    return out;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, LayerMask mask) {
    b2AABB at;
    // Bounds shrunk to the point let MayReach serve here as well.
    at.lowerBound = at.upperBound = b2Vec2(point.x, point.y);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!Queryable(*c, mask) || !MayReach(*c, at)) continue;
        c->BuildGeometry({}, probe_);
        probe_.Finish(false);
        if (probe_.Contains({point.x, point.y})) return c;
    }
    return nullptr;
}

// Returns the nearest hit. At equal fractions the older collider stays, since a later one must be
// strictly nearer to replace it.
RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    RaycastHit2D best;
    Vector2 dir = direction.normalized();
    // Written as a negation so that NaN becomes zero too, not just negative lengths.
    if (!(distance >= 0)) distance = 0;
    // An infinite length is cut to a finite one, which keeps the end point and the distances
    // finite.
    distance = std::min(distance, 1e6f);
    // A ray without length or direction can still hit a collider that contains its origin, by the
    // test below.
    const bool moves = dir.sqrMagnitude() > 0 && distance > 0;
    b2Vec2 from(origin.x, origin.y);
    b2Vec2 to(origin.x + dir.x * distance, origin.y + dir.y * distance);
    b2AABB ray;
    ray.lowerBound = b2Min(from, to);
    ray.upperBound = b2Max(from, to);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!Queryable(*c, mask) || !MayReach(*c, ray)) continue;
        c->BuildGeometry({}, probe_);
        probe_.Finish(false);
        if (!b2TestOverlap(probe_.aabb, ray)) continue;
        // Box2D reports no hit for a ray that starts inside a convex shape, so this case is
        // handled first. The hit has distance 0 and a normal that points back along the ray.
        if (probe_.Contains(from)) {
            best = {c, origin, -dir, 0, 0};
            return best;   // nothing is nearer, and older colliders came first
        }
        float fraction = 0;
        b2Vec2 normal;
        if (moves && probe_.RayCast(from, to, fraction, normal) && (!best || fraction < best.fraction)) {
            best.collider = c;
            best.fraction = fraction;
            // A fraction of 0.25 on a ray of 8 units is a hit at distance 2.
            best.distance = fraction * distance;
            best.point = origin + dir * best.distance;
            best.normal = {normal.x, normal.y};
        }
    }
    return best;
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld2D::Step() {
    // World shapes are stamped with this number, so raising it makes the shapes of the last step
    // stale.
    ++steps_;
    // Bodies are placed before colliders are synced, because fixtures are built relative to their
    // body's pose.
    PlaceBodies();
    SyncColliders();
    for (Rigidbody2D* r : bodies_) {
        if (!r->body_ || !r->isActiveAndEnabled()) continue;
        b2Body* b = r->body_;
        if (r->massDirty_ || r->builtMass_ != r->mass) {
            // Box2D first works out mass and inertia from the fixtures at density 1. The inertia
            // is then scaled to the wanted mass: a 2 by 1 box comes out at mass 2, so for mass 6
            // its inertia is multiplied by 3.
            b->ResetMassData();
            if (b->GetType() == b2_dynamicBody) {
                b2MassData md;
                b->GetMassData(&md);
                // A dynamic body needs a positive mass, so zero or less becomes a very small one.
                float m = r->mass > 0 ? r->mass : 1e-4f;
                md.I = md.mass > 0 ? md.I * (m / md.mass) : m * 0.1f;
                md.mass = m;
                b->SetMassData(&md);
            }
            r->builtMass_ = r->mass;
            r->massDirty_ = false;
        }
        // The component's fields are the source at each step: whatever game code wrote since the
        // last WriteBack goes in here, with angles turned from degrees to radians.
        b->SetLinearVelocity({r->velocity.x, r->velocity.y});
        b->SetAngularVelocity(r->freezeRotation ? 0 : r->angularVelocity * Mathf::Deg2Rad);
        b->SetGravityScale(r->gravityScale);
        b->SetLinearDamping(r->drag);
        // Zero forces are left out because the call, with its last argument true, would wake a
        // sleeping body.
        if (r->pendingForce_.sqrMagnitude() > 0) b->ApplyForceToCenter({r->pendingForce_.x, r->pendingForce_.y}, true);
        if (r->pendingImpulse_.sqrMagnitude() > 0)
            b->ApplyLinearImpulseToCenter({r->pendingImpulse_.x, r->pendingImpulse_.y}, true);
        // Cleared once handed over, so a force or impulse acts in one step only.
        r->pendingForce_ = r->pendingImpulse_ = {};
    }
    contacts_.clear();
    box2d_->Step(Clock::kFixedDeltaTime, 8, 3);
    // Transforms and velocities are written back before the callbacks, so game code sees the state
    // after the step.
    WriteBack();
    SendCollisions();
    UpdateTriggers();
}

void PhysicsWorld2D::PlaceBodies() {
    for (Rigidbody2D* r : bodies_) {
        if (!r->body_ || !r->isActiveAndEnabled()) continue;
        b2Body* b = r->body_;
        if (r->builtType_ != r->bodyType) {
            b->SetType(ToBox2D(r->bodyType));
            r->builtType_ = r->bodyType;
            // Box2D recomputes the mass from the fixtures when the type changes, so the wanted
            // mass has to be set again.
            r->massDirty_ = true;
        }
        if (r->builtFreeze_ != r->freezeRotation) {
            b->SetFixedRotation(r->freezeRotation);
            r->builtFreeze_ = r->freezeRotation;
        }
        // Moved by its transform since the last step: placed there, as a kinematic move.
        Vector2 p = r->transform().position().xy();
        float a = r->transform().eulerAngles().z;
        // placed_ and placedAngle_ hold the pose this service last gave or saw. A difference
        // beyond the tolerance means other code moved the transform; smaller ones are taken as
        // rounding and leave the body alone.
        if (!r->placedValid_ || std::fabs(p.x - r->placed_.x) > 1e-5f || std::fabs(p.y - r->placed_.y) > 1e-5f ||
            std::fabs(a - r->placedAngle_) > 1e-4f) {
            b->SetTransform({p.x, p.y}, a * Mathf::Deg2Rad);
            r->placed_ = p;
            r->placedAngle_ = a;
            r->placedValid_ = true;
        }
    }
}

void PhysicsWorld2D::SyncColliders() {
    if (attachmentsDirty_) {
        // Which collider belongs to which body may have changed, so SyncFixture must search the
        // parents again.
        for (Collider2D* c : colliders_) c->bodyResolved_ = false;
        attachmentsDirty_ = false;
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) SyncFixture(*colliders_[i]);
}

// Brings one collider's fixture into line with its fields and transform. It settles the body
// first, then builds the shape in that body's frame, and replaces the fixture only if the shape or
// the body changed. Disabled colliders and triggers have no fixture.
void PhysicsWorld2D::SyncFixture(Collider2D& c) {
    if (!c.isActiveAndEnabled() || c.isTrigger) {
        DestroyFixture(c);
        return;
    }
    if (!c.bodyResolved_) {
        Rigidbody2D* r = c.gameObject().GetComponentInParent<Rigidbody2D>();
        // A Rigidbody2D without its Box2D body counts as none for now. Adding that body marks the
        // attachments dirty, which brings the collider back here.
        if (r && !r->body_) r = nullptr;
        // Must come before body_ is replaced, since DestroyFixture marks the old body's mass
        // through it.
        if (r != c.body_.get()) DestroyFixture(c);
        c.body_ = r;
        c.bodyResolved_ = true;
    }
    b2Body* body = nullptr;
    Collider2D::Frame frame;
    if (Rigidbody2D* r = c.body_.get()) {
        body = r->body_;
        frame = {{body->GetPosition().x, body->GetPosition().y}, body->GetAngle() * Mathf::Rad2Deg};
        // The collider was static before and now has a Rigidbody2D above it, so its own body is
        // dropped.
        if (c.ownBody_) {
            DestroyFixture(c);
            box2d_->DestroyBody(c.ownBody_);
            c.ownBody_ = nullptr;
        }
    } else {
        // The frame follows the object, so a static collider that is moved or turned keeps the
        // same shape within it. Only its body is moved, and the fixture stays.
        frame = {c.transform().position().xy(), c.transform().eulerAngles().z};
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            c.ownBody_ = box2d_->CreateBody(&def);
        }
        body = c.ownBody_;
        b2Vec2 at = body->GetPosition();
        float angle = frame.angleDegrees * Mathf::Deg2Rad;
        if (at.x != frame.position.x || at.y != frame.position.y || body->GetAngle() != angle)
            body->SetTransform({frame.position.x, frame.position.y}, angle);
    }
    // A fixture cannot change bodies in Box2D, so it is destroyed and made anew.
    if (c.fixture_ && c.fixture_->GetBody() != body) DestroyFixture(c);

    c.BuildGeometry(frame, c.scratch_);
    c.scratch_.Finish(true);
    const int layer = c.gameObject().layer;
    // The usual case: the shape is unchanged, and the layer, friction and bounciness are updated
    // in place.
    if (c.fixture_ && SameShape(c.scratch_, c.built_)) {
        if (layer != c.builtLayer_) {
            // The filter reads the object's layer when asked, so a new layer takes effect on
            // existing contacts only after this.
            c.fixture_->Refilter();
            c.builtLayer_ = layer;
        }
        // The assignment inside the call also records the value now in use.
        if (c.friction != c.builtFriction_) c.fixture_->SetFriction(c.builtFriction_ = c.friction);
        if (c.bounciness != c.builtBounciness_) c.fixture_->SetRestitution(c.builtBounciness_ = c.bounciness);
        return;
    }
    DestroyFixture(c);

    // Box2D wants shapes with some area; a vanishing collider still takes part as a speck.
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2ChainShape chain;
    b2FixtureDef def;
    switch (c.scratch_.kind) {
        case Collider2D::Geometry::Kind::Polygon: {
            b2Vec2 e = c.scratch_.aabb.GetExtents();
            if (e.x < 0.005f || e.y < 0.005f) {
                polygon.SetAsBox(std::max(e.x, 0.005f), std::max(e.y, 0.005f), c.scratch_.aabb.GetCenter(), 0);
                def.shape = &polygon;
            } else {
                def.shape = &c.scratch_.polygon;
            }
            break;
        }
        case Collider2D::Geometry::Kind::Circle:
            circle = c.scratch_.circle;
            // Works on a copy: a radius of 0 becomes 0.005 in the fixture, while scratch_ keeps
            // the real value for the next comparison.
            circle.m_radius = std::max(circle.m_radius, 0.005f);
            def.shape = &circle;
            break;
        case Collider2D::Geometry::Kind::Loop: {
            std::vector<b2Vec2> kept;
            // Box2D refuses chain corners that lie too close together. A corner within twice
            // b2_linearSlop of the last kept one is dropped; squared distances are compared, hence
            // the factor 4.
            for (b2Vec2 p : c.scratch_.loop)
                if (kept.empty() || b2DistanceSquared(kept.back(), p) > 4 * b2_linearSlop * b2_linearSlop) kept.push_back(p);
            // The loop closes from the last corner to the first, so that pair needs the same gap.
            while (kept.size() > 1 && b2DistanceSquared(kept.back(), kept.front()) <= 4 * b2_linearSlop * b2_linearSlop)
                kept.pop_back();
            if (kept.size() < 3) return;   // nothing solid to make of it
            chain.CreateLoop(kept.data(), static_cast<int32>(kept.size()));
            def.shape = &chain;
            break;
        }
    }
    def.density = 1;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Box2D copies the shape into the fixture, so the local shapes above may end with this call.
    c.fixture_ = body->CreateFixture(&def);
    // built_ takes the new shape and scratch_ gets the old one's storage for reuse.
    std::swap(c.built_, c.scratch_);
    c.builtLayer_ = layer;
    c.builtFriction_ = c.friction;
    c.builtBounciness_ = c.bounciness;
    // The new fixture changed the body's mass data, so Step must apply the wanted mass again.
    if (Rigidbody2D* r = c.body_.get()) r->massDirty_ = true;
}

void PhysicsWorld2D::WriteBack() {
    for (Rigidbody2D* r : bodies_) {
        if (!r->body_ || !r->isActiveAndEnabled()) continue;
        b2Body* b = r->body_;
        if (b->GetType() != b2_staticBody) {
            Transform& t = r->transform();
            Vector3 was = t.position();
            // The 2D step has no say in depth, so z stays as it was.
            t.SetPosition({b->GetPosition().x, b->GetPosition().y, was.z});
            float angle = b->GetAngle() * Mathf::Rad2Deg;
            if (std::fabs(angle - t.eulerAngles().z) > 1e-4f) {
                float parentAngle = t.parent() ? t.parent()->eulerAngles().z : 0;
                // The field is relative to the parent: a body at 90 degrees under a parent at 30
                // gets 60.
                t.localEulerAngles.z = angle - parentAngle;
            }
            // Read back from the transform and not from the body, so that rounding in the
            // transform does not look like a move at the next step.
            r->placed_ = t.position().xy();
            r->placedAngle_ = t.eulerAngles().z;
        }
        r->velocity = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
        r->angularVelocity = b->GetAngularVelocity() * Mathf::Rad2Deg;
    }
}

// ---- callbacks ----------------------------------------------------------------------------

void PhysicsWorld2D::SendCollision(Collider2D& self, Collider2D& other, Vector2 point, Vector2 normal) {
    // The call to the other side, which comes first for one of the two, may have disabled this
    // collider.
    if (!self.isActiveAndEnabled()) return;
    Collision2D hit;
    hit.collider = &other;
    hit.otherCollider = &self;
    hit.rigidbody = other.body_.get();
    hit.gameObject = &other.gameObject();
    hit.point = point;
    hit.normal = normal;
    // A side without a body counts as at rest. Against a still floor, a body moving at (0, -3)
    // hears (0, 3).
    Vector2 mine = self.body_ ? self.body_->velocity : Vector2{};
    Vector2 theirs = other.body_ ? other.body_->velocity : Vector2{};
    hit.relativeVelocity = theirs - mine;
    Deliver(self.gameObject(), "OnCollisionEnter2D", [&](Component& c) { c.OnCollisionEnter2D(hit); });
    // A collider on a child object also reports to its body's object. When both are the same
    // object this is skipped, or its components would be called twice.
    if (Rigidbody2D* r = self.body_.get(); r && &r->gameObject() != &self.gameObject())
        Deliver(r->gameObject(), "OnCollisionEnter2D", [&](Component& c) { c.OnCollisionEnter2D(hit); });
}

void PhysicsWorld2D::SendCollisions() {
    std::vector<Contact> fresh;
    // The list is moved out first, so a callback that removes a collider, and so edits contacts_,
    // does not touch the list being walked.
    fresh.swap(contacts_);
    for (Contact& k : fresh) {
        if (!k.a || !k.b) continue;
        // Box2D's normal points from a to b, and each side is told the direction towards itself,
        // so a gets it negated.
        SendCollision(*k.a, *k.b, k.point, -k.normal);
        // Checked again because the first call ran game code that may have destroyed either
        // collider.
        if (k.a && k.b) SendCollision(*k.b, *k.a, k.point, k.normal);
    }
}

void PhysicsWorld2D::Send(Collider2D& self, Collider2D& other, int kind) {
    if (!self.isActiveAndEnabled()) return;
    auto call = [&](Component& c) {
        if (kind == kEnter) c.OnTriggerEnter2D(other);
        else if (kind == kStay) c.OnTriggerStay2D(other);
        else c.OnTriggerExit2D(other);
    };
    const char* what = kind == kEnter ? "OnTriggerEnter2D" : (kind == kStay ? "OnTriggerStay2D" : "OnTriggerExit2D");
    Deliver(self.gameObject(), what, call);
    // As with collisions, a body on a parent object hears its child colliders' events too.
    if (Rigidbody2D* r = self.body_.get(); r && &r->gameObject() != &self.gameObject()) Deliver(r->gameObject(), what, call);
}

bool PhysicsWorld2D::BoundsMeet(Collider2D& a, Collider2D& b) {
    for (Collider2D* c : {&a, &b}) {
        // Each collider's world shape is built at most once per step, however many pairs ask for
        // it.
        if (c->worldShapeStep_ != steps_) {
            c->BuildGeometry({}, c->worldShape_);
            c->worldShape_.Finish(false);
            c->worldShapeStep_ = steps_;
        }
    }
    return b2TestOverlap(a.worldShape_.aabb, b.worldShape_.aabb);
}

bool PhysicsWorld2D::Touch(Collider2D& a, Collider2D& b) {
    // Called for its effect, not its answer: it makes sure both world shapes are built before they
    // are compared.
    BoundsMeet(a, b);
    return a.worldShape_.Overlaps(b.worldShape_);
}

// Finds the touching pairs that include a trigger, matches them with the last step's to tell
// enter, stay and exit, and then sends the events. The search is finished before the first event
// goes out, because callbacks may move, disable or destroy what it reads.
void PhysicsWorld2D::UpdateTriggers() {
    active_.clear();
    bool anyTrigger = false;
    for (Collider2D* c : colliders_)
        if (c->isActiveAndEnabled()) {
            active_.push_back(c);
            anyTrigger = anyTrigger || c->isTrigger;
        }
    next_.clear();
    if (anyTrigger) {
        // The collision callbacks have just run and may have added or removed bodies, so stale
        // body lookups are renewed first.
        if (attachmentsDirty_) SyncColliders();
        // Bodies, layers and bounds once per collider: nothing below runs game code, so they
        // hold for the whole pass. A trigger's body is a walk up its parents, so bodies are
        // found only for pairs whose bounds meet.
        const std::size_t n = active_.size();
        // An empty optional means not looked up yet, while a null pointer inside it means looked
        // up and no body found.
        activeBodies_.assign(n, std::nullopt);
        slots_.clear();
        triggers_.clear();
        std::uint32_t triggersMeet = 0;   // layers some trigger meets
        for (std::size_t k = 0; k < n; ++k) {
            Collider2D* c = active_[k];
            const int layer = c->gameObject().layer;
            const bool known = layer >= 0 && layer <= 31;
            // A layer outside 0-31 gets empty masks and so pairs with nothing.
            slots_.push_back({&c->gameObject(), known ? matrix_[layer] : 0u, known ? LayerBit(layer) : 0u, {}});
            if (c->isTrigger) {
                triggers_.push_back(k);
                triggersMeet |= slots_.back().meets;
            }
        }
        // World shapes only of colliders a trigger may touch.
        for (std::size_t k = 0; k < n; ++k) {
            Collider2D& c = *active_[k];
            // A solid collider on a layer no trigger meets keeps empty bounds. They are not read,
            // since `consider` turns the pair away by its layers first.
            if (!c.isTrigger && !(slots_[k].bit & triggersMeet)) continue;
            if (c.worldShapeStep_ != steps_) {
                c.BuildGeometry({}, c.worldShape_);
                c.worldShape_.Finish(false);
                c.worldShapeStep_ = steps_;
            }
            slots_[k].bounds = c.worldShape_.aabb;
        }
        auto bodyAt = [&](std::size_t k) {
            std::optional<Rigidbody2D*>& body = activeBodies_[k];
            if (!body) body = active_[k]->attachedRigidbody();
            return *body;
        };
        // a is the trigger (the older one when both are); pairs come out ordered by their
        // older collider, then the other, as active_ is in creation order.
        auto consider = [&](std::size_t a, std::size_t b) {
            const Slot& x = slots_[a];
            const Slot& y = slots_[b];
            if (!(x.meets & y.bit) || x.object == y.object) return;
            if (!b2TestOverlap(x.bounds, y.bounds)) return;
            // Two colliders of one body do not trigger each other. Two without a body may, hence
            // the null check.
            Rigidbody2D* ra = bodyAt(a);
            if (ra && ra == bodyAt(b)) return;
            if (!Touch(*active_[a], *active_[b])) return;
            const std::size_t older = std::min(a, b), newer = std::max(a, b);
            next_.push_back({active_[older], active_[newer], active_[older], active_[newer], false, false});
        };
        std::size_t t = 0;   // the first trigger after p
        // Each pair comes up once, at its older member: a trigger looks at everything newer, a
        // solid collider at newer triggers alone. With solid 0, trigger 1, solid 2 and trigger 3
        // the order is 0-1, 0-3, 1-2, 1-3, 2-3.
        for (std::size_t p = 0; p < n; ++p) {
            while (t < triggers_.size() && triggers_[t] <= p) ++t;
            if (active_[p]->isTrigger) {
                for (std::size_t q = p + 1; q < n; ++q) consider(p, q);
            } else if (slots_[p].bit & triggersMeet) {
                for (std::size_t k = t; k < triggers_.size(); ++k) consider(triggers_[k], p);
            }
        }
        // The matching walk below depends on this order.
        assert(std::is_sorted(next_.begin(), next_.end(), PairBefore<Pair>));
    }
    auto same = [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; };
    std::vector<Pair> old;
    old.swap(pairs_);
    pairs_ = next_;
    // Both lists are in the same order (the last step's pairs were this sort's result, and only
    // lose members since), so one walk matches them. The old pairs' colliders are all live:
    // one that is disabled or destroyed leaves its pairs at once.
    stillTouching_.assign(old.size(), 0);
    for (std::size_t i = 0, j = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        while (j < old.size() && PairBefore(old[j], p)) ++j;
        if (j < old.size() && same(old[j], p)) {
            // Carried over so that a pair that goes on touching gets stay events without a second
            // enter.
            p.entered = old[j].entered;
            stillTouching_[j] = 1;
        }
    }

    // While this is set, ColliderGone marks pairs as gone but does not erase them, which keeps the
    // indices in the loops below valid.
    sending_ = true;
    for (std::size_t k = 0; k < old.size(); ++k) {
        Pair& q = old[k];
        // An exit goes out only for a pair whose enter was sent and whose colliders both still
        // exist.
        if (stillTouching_[k] || !q.entered || !q.aRef || !q.bRef) continue;
        Send(*q.a, *q.b, kExit);
        if (q.aRef && q.bRef) Send(*q.b, *q.a, kExit);
    }
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        // Asked again before each send, as the one before it ran game code that may have disabled
        // or destroyed either side.
        auto live = [&] {
            const Pair& p = pairs_[i];
            return !p.gone && p.aRef && p.bRef && p.a->isActiveAndEnabled() && p.b->isActiveAndEnabled();
        };
        if (!live()) continue;
        if (!pairs_[i].entered) {
            // Set before the call, so that if a collider goes away during its enter event,
            // ColliderGone still sends the matching exit.
            pairs_[i].entered = true;
            Send(*pairs_[i].a, *pairs_[i].b, kEnter);
            if (live()) Send(*pairs_[i].b, *pairs_[i].a, kEnter);
        }
        // A new pair gets its first stay in the same step as its enter.
        if (live()) Send(*pairs_[i].a, *pairs_[i].b, kStay);
        if (live()) Send(*pairs_[i].b, *pairs_[i].a, kStay);
    }
    sending_ = false;
    // Removes the pairs that were marked while events were being sent.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.gone || !p.aRef || !p.bRef; }),
                 pairs_.end());
}

// Ends the pairs of a collider that is disabled or destroyed and sends the exit to the other side
// alone. OnDestroy may call it after OnDisable; pairs already ended are passed over.
void PhysicsWorld2D::ColliderGone(Collider2D& c) {
    // A world that is ending calls nobody back: the other side may be half gone already.
    const bool quiet = world_.tearingDown();
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.gone || (p.a != &c && p.b != &c)) continue;
        // Marked before the exit is sent, so a call back into this method from game code does not
        // send it twice.
        p.gone = true;
        if (p.entered && !quiet && p.aRef && p.bRef) {
            Collider2D& other = p.a == &c ? *p.b : *p.a;
            Send(other, c, kExit);
        }
    }
    // During a send the erasing is left to the end of UpdateTriggers.
    if (!sending_)
        pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.gone; }), pairs_.end());
}

std::size_t PhysicsWorld2D::touchingPairCount() const {
    // Pairs marked as gone can still be in the list while events are being sent, so the list's
    // size would be too high.
    return static_cast<std::size_t>(std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.gone; }));
}

// ---- facades ------------------------------------------------------------------------------

namespace {
// The static Physics2D calls below go to the current world's service, which is created if this is
// its first use.
PhysicsWorld2D& P() { return PhysicsWorld2D::Of(World::Current()); }
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, LayerMask mask) {
    return P().OverlapBoxAll(center, size, angle, mask);
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
    return P().OverlapCircleAll(center, radius, mask);
}
Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask) {
    return P().OverlapBox(center, size, angle, mask);
}
Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) { return P().OverlapPoint(point, mask); }
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    return P().Raycast(origin, direction, distance, mask);
}
Vector2 Physics2D::gravity() { return P().gravity(); }
void Physics2D::SetGravity(Vector2 g) { P().SetGravity(g); }
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { P().IgnoreLayerCollision(a, b, ignore); }

// ---- hit records --------------------------------------------------------------------------

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine

// ---- Box2D's step timer ---------------------------------------------------------------------
// Box2D times every island of every step with two wall-clock reads each and keeps the sums in a
// profile nothing here reads: with a few dozen moving bodies that was half of a fight's frame.
// The library calls its timer through the dynamic linker, so these definitions stand in for its
// own across the whole process; they must stay in a file the link always pulls in.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
// Any code in the process that measures with b2Timer reads 0 here, so it cannot serve for
// profiling.
float b2Timer::GetMilliseconds() const { return 0; }
