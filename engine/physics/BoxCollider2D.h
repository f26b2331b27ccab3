#pragma once
// A rectangle of `size` (full width and height, local units) around `offset`.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size_) : size(size_) {}

    Vector2 size{1, 1};

    void BuildGeometry(const Frame& frame, Geometry& out) const override;
    bool Reach(Vector2& center, float& radius) const override;
};

}  // namespace engine
