#pragma once
// A region picture like BackgroundController, driven by ReplaceStageMapInfo.

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

class MapImageInfo : public engine::Component {
public:
    void SetGroundSprite(int index);   // handler of ReplaceStageMapInfo

    int num = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SpriteRenderer* renderer_ = nullptr;
};
