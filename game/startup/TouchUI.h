#pragma once
// A small effect wherever the player touches the screen: a pooled "TouchEffect" placed at the
// touch point in the world.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Transform;
}

class TouchUI : public engine::Component {
public:
    engine::Vector3 pos_particle;                   // last touch point, world units
    engine::Transform* ParticleTransform = nullptr; // where the effects are kept

    // A canvas point as a world point of the view the renderer draws (its centre and size).
    static engine::Vector3 ScreenToWorld(engine::Vector2 canvasPoint);

    void Update() override;
};
