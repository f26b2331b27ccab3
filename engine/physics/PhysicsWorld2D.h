#pragma once
// The 2D physics of one engine::World: a Box2D world for bodies and solid contacts, the
// colliders in creation order for queries, and the trigger pairs. Made on first use and
// stepped inside every fixed step (so nothing moves while the time scale is 0).
//
// Sections: queries; the layer matrix; the step (placement, Box2D, write-back, collision
// callbacks, triggers).
//
// Queries read every collider where its transform puts it at the moment of the call, and
// return colliders in creation order (the order their components were added), so results
// repeat from run to run. A collider's layer is its object's `layer`, read at each query.
// Triggers: a pair touches when at least one side is a trigger, the two belong to different
// bodies (or objects) and the layer matrix lets their layers meet. Each fixed step sends Enter
// to pairs that began touching, Stay to every touching pair (new ones too) and Exit to pairs
// that parted; disabling, deactivating or destroying a collider sends Exit at once (but not
// while the world itself is ending). Both sides hear every callback, with the other side's
// collider.

#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2DTypes.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class World;
class Rigidbody2D;

class PhysicsWorld2D {
public:
    static PhysicsWorld2D& Of(World& world);

    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // ---- queries (angle in degrees; size is full width x height) ----
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, LayerMask mask = kAllLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask = kAllLayers);
    Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask = kAllLayers);
    Collider2D* OverlapPoint(Vector2 point, LayerMask mask = kAllLayers);
    // The nearest hit within `distance` along `direction`; a ray that starts inside a collider
    // hits it at the start (distance 0). Equal distances go to the older collider.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask = kAllLayers);

    bool queriesHitTriggers = true;

    // ---- settings ----
    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    // Which layers meet in solid contacts and trigger pairs (all of them, to begin with).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // ---- the step ----
    void Step();                                  // one fixed step; the world's hook calls it
    std::uint64_t stepCount() const { return steps_; }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t touchingPairCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Listener;              // Box2D's contact listener and filter
    struct Pair {
        Collider2D* a;             // the older of the two
        Collider2D* b;
        Ref<Collider2D> aRef, bRef;
        bool entered = false;      // Enter was sent
        bool gone = false;         // ended during this step's callbacks
    };
    struct Contact {
        Ref<Collider2D> a, b;
        Vector2 point, normal;     // normal from a towards b
    };

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Add(Rigidbody2D& r);
    void Remove(Rigidbody2D& r);
    void ColliderGone(Collider2D& c);             // disabled, deactivated or destroyed
    void DestroyFixture(Collider2D& c);
    void BodiesChanged() { attachmentsDirty_ = true; }

    template <class Keep>
    void Collect(const b2Shape& probe, LayerMask mask, std::vector<Collider2D*>& out, Keep keep);
    bool Queryable(const Collider2D& c, LayerMask mask) const;
    bool LayersMeet(int a, int b) const;

    void PlaceBodies();
    void SyncColliders();
    void SyncFixture(Collider2D& c);
    void WriteBack();
    void SendCollisions();
    void UpdateTriggers();
    bool BoundsMeet(Collider2D& a, Collider2D& b);   // world shapes of this step made as needed
    bool Touch(Collider2D& a, Collider2D& b);
    void Send(Collider2D& self, Collider2D& other, int kind);
    void SendCollision(Collider2D& self, Collider2D& other, Vector2 point, Vector2 normal);

    World& world_;
    HandlerId hook_ = 0;
    std::unique_ptr<b2World> box2d_;
    std::unique_ptr<Listener> listener_;
    std::vector<Collider2D*> colliders_;          // creation order
    std::vector<Rigidbody2D*> bodies_;            // creation order
    std::uint32_t matrix_[32];
    std::vector<Pair> pairs_;                     // touching trigger pairs, by creation order
    std::vector<Contact> contacts_;               // new solid contacts of the current step
    std::vector<Collider2D*> active_;             // scratch of the trigger pass
    struct Slot {
        const GameObject* object;
        std::uint32_t meets;       // layers its layer meets
        std::uint32_t bit;         // its own layer
        b2AABB bounds;             // of its world shape, where a trigger may touch it
    };
    std::vector<std::optional<Rigidbody2D*>> activeBodies_;   // their bodies (once asked)
    std::vector<Slot> slots_;
    std::vector<std::size_t> triggers_;          // places of the triggers among them
    std::vector<Pair> next_;
    std::vector<char> stillTouching_;             // scratch: which old pairs touch still
    Collider2D::Geometry probe_;
    bool attachmentsDirty_ = true;
    bool sending_ = false;
    std::uint64_t steps_ = 0;
};

// What game code calls: the physics of the current world.
class Physics2D {
public:
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  LayerMask mask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask = kAllLayers);
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, LayerMask mask = kAllLayers);
    static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = kAllLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask = kAllLayers);
    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
};

}  // namespace engine
