#pragma once
// A sprite in the world, by resource path, with colour and alpha; drawn centred on the
// object's position, `size` world units big before the transform's scale.

#include "engine/Component.h"
#include "engine/render/Drawable.h"

#include <string>

namespace engine {

class SpriteRenderer : public Component, public Drawable {
public:
    std::string sprite;
    Color color = Color::white();
    Vector2 size{1, 1};
    int sortingOrder = 0;
    bool flipX = false;

    void SetSprite(std::string path) { sprite = std::move(path); }

    bool Describe(Visual& out) const override;
    void OnEnable() override { Drawable::Show(*this); }
    void OnDisable() override { Drawable::Hide(*this); }
};

}  // namespace engine
