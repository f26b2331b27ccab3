#pragma once
// The stage's ground and background pictures by region: floor, left, middle and right ground
// pieces, the region's own objects and its backgrounds, each with the region's material.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Material;
class SpriteRenderer;
}  // namespace engine

class MapInfo : public engine::Component {
public:
    void SetGroundSprite(int index);   // handler of ReplaceMap
    void SetMapEditor();               // applies _index (an authoring aid)

    std::vector<engine::SpriteRenderer*> FloorGroundImage, LeftGroundImage, MiddleGroundImage, RightGroundImage,
        BackgroundImage;
    std::vector<engine::GameObject*> Objects;          // one per region
    std::vector<engine::Material*> MapMaterials;       // one per region
    int _index = 0;

    void OnEnable() override;
    void OnDisable() override;
};
