#pragma once
// A skin mixer for a character placed in a scene: when first shown it lays the worn costume,
// staff and book over the battle character's current skin, taking the parts from the battle
// skeleton's data and then from its own skeleton's, with its own base skin between them.

#include "engine/Component.h"

#include <string>

namespace engine {
class SkeletonAnimation;
}

class MixAndMatchSkin : public engine::Component {
public:
    std::string baseSkin = "default";

    void Awake() override;
    void Start() override;

private:
    engine::SkeletonAnimation* skeletonAnimation_ = nullptr;
};
