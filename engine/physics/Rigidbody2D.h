#pragma once
// A 2D body over Box2D. Its fields are read and written like plain values: what game code
// sets takes effect at the next fixed step, and after each step they show the simulation's
// result. A body moved by its transform is placed there before the next step (kinematic
// placement); a dynamic body writes its position back to the transform after each step.
// A body that becomes active again starts at rest.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Physics2DTypes.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vector2 velocity;                  // world units per second
    float angularVelocity = 0;         // degrees per second
    float gravityScale = 1;
    float mass = 1;
    float drag = 0;                    // linear damping
    bool freezeRotation = false;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    Vector2 position() const;          // the body's world position (its object's)
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;

    PhysicsWorld2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    Vector2 pendingForce_;
    Vector2 pendingImpulse_;
    Vector2 placed_;                   // where the body and transform last agreed
    float placedAngle_ = 0;
    bool placedValid_ = false;
    bool massDirty_ = true;
    RigidbodyType2D builtType_ = RigidbodyType2D::Dynamic;
    float builtMass_ = -1;
    bool builtFreeze_ = false;
};

}  // namespace engine
