/*
 * Converts points between a transform's own space and the world, and keeps the parent and child
 * links those conversions climb. Only local placement is stored, so world position, angle and
 * scale are worked out through parent_ on each request. A point goes outward by scale, then z
 * rotation, then translation, and inward by the reverse. Changing parents updates both ends of the
 * link, then passes scene and active state on to the owning object.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// With scale 2, angle 90 and position (5, 0), local (1, 0) becomes (2, 0), then (0, 2), then (5,
// 2) in the parent's space.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = RotateZ(Vector3::Scale(local, localScale), localEulerAngles.z) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Ancestors are undone first, outermost to innermost, so p is in the parent's space before this
// transform's own steps are reversed.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = RotateZ(p - localPosition, -localEulerAngles.z);
    // A zero scale has no inverse; that axis comes back as 0 instead of infinity or NaN.
    auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
    return {p.x * inv(localScale.x), p.y * inv(localScale.y), p.z * inv(localScale.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// The sum is not wrapped: 270 under 180 reads 450.
Vector3 Transform::eulerAngles() const {
    Vector3 e = localEulerAngles;
    for (Transform* p = parent_; p; p = p->parent_) e.z += p->localEulerAngles.z;
    return e;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale);
    return s;
}

void Transform::Detach() {
    if (!parent_) return;
    // From the back: a pool's last child is the one it hands out next.
    auto& siblings = parent_->children_;
    // A reverse iterator's base() is one element past it, so the iterator is advanced first to
    // make erase hit the match itself.
    if (auto it = std::find(siblings.rbegin(), siblings.rend(), this); it != siblings.rend())
        siblings.erase(std::next(it).base());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Climbing from the new parent also catches an object being parented to itself.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // Only a move that keeps the world placement needs it (each is a walk up the parents).
    Vector3 world, worldAngles, worldScale;
    if (worldPositionStays) {
        world = position();
        worldAngles = eulerAngles();
        worldScale = lossyScale();
    }
    bool wasActive = owner_.activeInHierarchy();
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(world);
        // World angle 90 under a parent at 30 stores 60; world scale 3 under 2 stores 1.5. A
        // parent axis scaled to 0 cannot be divided out, so the world value is stored as it is.
        float parentAngle = parent_ ? parent_->eulerAngles().z : 0;
        localEulerAngles.z = worldAngles.z - parentAngle;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    owner_.scene_ = parent_ ? parent_->owner_.scene_ : owner_.scene_;
    bool nowActive = owner_.activeSelf() && (!parent_ || parent_->owner_.activeInHierarchy());
    if (nowActive != wasActive) owner_.PropagateActive(nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_.name() == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
