#pragma once
// The base of the 2D colliders (box, circle, polygon). A collider follows its object's
// transform: moved, turned or scaled by game code, it is in its new place for the next query
// and the next fixed step. It belongs to the Rigidbody2D on its object or nearest ancestor;
// without one it is a static collider. Triggers take part in queries and trigger callbacks
// only; solid colliders also collide with bodies.
//
// Field changes (size, offset, trigger flag, material) take effect at the next query or step.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/Physics2DTypes.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;                 // local, before the object's scale and rotation
    float friction = 0.4f;
    float bounciness = 0;           // 0 none, 1 a full bounce

    Rigidbody2D* attachedRigidbody() const;
    Vector2 boundsCenter() const;   // world axis-aligned bounds, as of now
    Vector2 boundsSize() const;
    bool OverlapPoint(Vector2 worldPoint) const;

    // The shape in some rigid frame (world or a body's), with its bounds. Engine use.
    struct Frame {
        Vector2 position;
        float angleDegrees = 0;
    };
    struct Geometry {
        enum class Kind { Polygon, Circle, Loop } kind = Kind::Polygon;
        b2PolygonShape polygon;            // convex, up to 8 corners
        b2CircleShape circle;
        std::vector<b2Vec2> loop;          // any simple polygon, for the others
        b2AABB aabb{};
        bool Overlaps(const b2Shape& probe, const b2AABB& probeBox) const;
        bool Overlaps(const Geometry& other) const;
        const b2Shape* shape() const;      // null for a loop
        bool Contains(b2Vec2 point) const;
        bool RayCast(b2Vec2 from, b2Vec2 to, float& fraction, b2Vec2& normal) const;
        void Finish(bool skin);            // bounds, and the radius queries want (none) or bodies want
    };
    virtual void BuildGeometry(const Frame& frame, Geometry& out) const = 0;
    // A quick world-space bounding circle, so queries pass over far colliders cheaply;
    // false when the collider cannot tell.
    virtual bool Reach(Vector2& center, float& radius) const { (void)center; (void)radius; return false; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The frame-local position of a local point of this object.
    b2Vec2 ToFrame(const Frame& frame, Vector2 local) const;
    float AngleIn(const Frame& frame) const;

private:
    friend class PhysicsWorld2D;

    PhysicsWorld2D* physics_ = nullptr;
    Ref<Rigidbody2D> body_;            // the body its fixture hangs on
    bool bodyResolved_ = false;
    b2Body* ownBody_ = nullptr;        // static body of a collider without Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    Geometry built_;                   // the fixture's shape, to notice changes
    int builtLayer_ = -1;
    float builtFriction_ = 0, builtBounciness_ = 0;
    Geometry scratch_;                 // the fixture's next shape
    Geometry worldShape_;              // the trigger pass's world shape
    std::uint64_t worldShapeStep_ = 0;
};

}  // namespace engine
