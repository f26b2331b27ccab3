#pragma once
// Shakes an object around a rest point for a while (game time), then leaves it there. Shakes
// of one object overlap; the last to end leaves it at its own rest point. One per scene.

#include "core/Singleton.h"

#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Transform;
}

class ShakeTool : public Singleton<ShakeTool> {
public:
    // Up to `amount` each way for `duraion` seconds around `originPos`; z is left at 0.
    void Shake(engine::Transform* t, float amount, float duraion, engine::Vector2 originPos);

private:
    engine::Routine ShakeCor(engine::Transform* t, float amount, float duraion, engine::Vector2 originPos);
};
