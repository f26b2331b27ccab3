#pragma once
// A ground piece that is drawn only while a camera sees it.

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

class GroundController : public engine::Component {
public:
    void OnBecameVisible();
    void OnBecameInvisible();

    void Awake() override;

private:
    engine::SpriteRenderer* renderer_ = nullptr;
};
