#pragma once
// The battle's follow camera: an orthographic lens of `orthographicSize` (half the view height
// in world units), a followed target placed at `screenX` across the view (0 left edge, 1 right
// edge), a bounding shape the view stays inside, and a noise that shakes it (amplitude in world
// units, frequency in cycles per second). It writes the renderer's view after each frame.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

class FollowCamera : public engine::Component {
public:
    struct Noise {
        float m_AmplitudeGain = 0;
        float m_FrequencyGain = 0;
    };
    struct Framing {
        float m_ScreenX = 0.5f;
    };

    float orthographicSize = 5;
    float aspect = 720.0f / 1280.0f;          // view width / height
    engine::Transform* Follow = nullptr;
    engine::Collider2D* BoundingShape = nullptr;
    Noise noise;
    Framing framing;

    // Where the view is centred this frame, shake included.
    engine::Vector2 viewCenter() const { return center_; }
    // The centre without shake, for a target at `target`.
    engine::Vector2 FramedCenter(engine::Vector2 target) const;

    void LateUpdate() override;

private:
    engine::Vector2 center_;
    float noiseTime_ = 0;
};
