/*
 * Queues forces and ties the body to the physics world: Awake registers it, enabling and disabling
 * switch the Box2D body, and OnDestroy unregisters it.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

namespace engine {

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Calls add up: two forces of (1, 0) leave (2, 0) pending, and `body_` is untouched here.
    if (mode == ForceMode2D::Force)
        pendingForce_ += force;
    else
        pendingImpulse_ += force;
}

Vector2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return transform().position().xy();
}

void Rigidbody2D::Awake() {
    physics_ = &PhysicsWorld2D::Of(gameObject().world());
    physics_->Add(*this);
}

void Rigidbody2D::OnEnable() {
    velocity = {};
    angularVelocity = 0;
    if (!body_) return;
    Vector2 p = transform().position().xy();
    float a = transform().eulerAngles().z;
    // Box2D takes radians, so 90 degrees becomes about 1.571; `placedAngle_` keeps the degrees.
    body_->SetTransform({p.x, p.y}, a * Mathf::Deg2Rad);
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
    body_->SetEnabled(true);
    placed_ = p;
    placedAngle_ = a;
    placedValid_ = true;
    physics_->BodiesChanged();
}

void Rigidbody2D::OnDisable() {
    if (body_) body_->SetEnabled(false);
    if (physics_) physics_->BodiesChanged();
}

void Rigidbody2D::OnDestroy() {
    // Null before Awake and after removal, so a second call does nothing.
    if (!physics_) return;
    physics_->Remove(*this);
    physics_ = nullptr;
}

}  // namespace engine
