#pragma once
// What the renderer needs of anything drawn in the world (a sprite, a skeleton, an effect):
// a component that also derives from Drawable describes itself each frame, and registers
// while enabled:
//
//   class SkeletonAnimation : public engine::Component, public engine::Drawable {
//       void OnEnable() override { engine::Drawable::Show(*this); }
//       void OnDisable() override { engine::Drawable::Hide(*this); }
//       bool Describe(engine::Visual& v) const override { v.name = currentAnimation; ... }
//   };
// The renderer draws it at its transform's position as a placeholder shape labelled with
// `name`, or as the sprite image when `name` is a PNG under the assets.

#include "engine/Math.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Component;
class DrawableSet;
class World;

struct Visual {
    std::string name;             // sprite path or animation name
    Color color = Color::white();
    Vector2 size{1, 1};           // world units, before the transform's scale
    int sortingOrder = 0;
    bool flipX = false;
    bool round = false;           // drawn as an ellipse placeholder (characters, effects)
};

class Drawable {
public:
    virtual ~Drawable() = default;
    // False: nothing to draw this frame.
    virtual bool Describe(Visual& out) const = 0;

    // `self` is this drawable as a component.
    void Show(Component& self);
    void Hide(Component& self);
    // Enabled drawables of the world, in the order they were shown.
    static std::vector<Component*> All(World& world);

private:
    friend class DrawableSet;
    // Its place in the world's list while shown: pooled sprites come and go by the hundred
    // each frame, so showing and hiding one looks nothing up.
    static constexpr std::size_t kHidden = static_cast<std::size_t>(-1);
    std::size_t slot_ = kHidden;
    DrawableSet* set_ = nullptr;   // its world's, once shown: a component never changes worlds
};

}  // namespace engine
