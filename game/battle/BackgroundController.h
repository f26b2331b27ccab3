#pragma once
// A background picture of the stage that follows the region: "Map/Map{region}/{num}".

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

class BackgroundController : public engine::Component {
public:
    void SetGroundSprite(int index);   // handler of ReplaceMap

    int num = 0;                       // which picture of the region

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SpriteRenderer* renderer_ = nullptr;
};
