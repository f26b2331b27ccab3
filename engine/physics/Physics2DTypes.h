#pragma once
// Small value types of the 2D physics: body kinds, force modes, hit records, layer masks.

#include "engine/Math.h"

#include <cstdint>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: acts over the next fixed step (velocity change = force / mass x step). Impulse: at once.
enum class ForceMode2D { Force, Impulse };

// A mask of layers 0-31: bit n selects layer n (1 << 15 is the ground layer's mask).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
}

// The first hit of a ray; converts to false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;       // along the ray, world units
    float fraction = 0;       // distance / ray length

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
};

// What each side of a new solid contact hears: `collider` is the other side's, `otherCollider`
// this side's own.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;        // the other side's body, if any
    GameObject* gameObject = nullptr;        // the other side's object
    Vector2 point;                           // a contact point, world
    Vector2 normal;                          // from the other side towards this one
    Vector2 relativeVelocity;                // other minus this
};

}  // namespace engine
