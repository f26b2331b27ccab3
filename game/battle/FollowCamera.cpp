/*
 * Turns the followed position into a view centre, keeps it inside the bounds, then adds shake and
 * hands the result to the world's renderer. It runs in LateUpdate, after the frame's ordinary
 * updates, so that it sees where the target ended up. The framing itself changes no state; only
 * the last centre and the noise clock persist between frames.
 */
#include "battle/FollowCamera.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;

Vector2 FollowCamera::FramedCenter(Vector2 target) const {
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect;
    // At size 5 and the default aspect the view is 5.625 wide, so a screen place of 0.25 puts the
    // centre 1.406 to the right of the target.
    Vector2 c{target.x + (0.5f - framing.m_ScreenX) * 2 * halfWidth, target.y};
    if (BoundingShape) {
        const Vector2 bc = BoundingShape->boundsCenter(), bs = BoundingShape->boundsSize();
        auto clampAxis = [](float v, float lo, float hi, float half) {
            // std::clamp needs a low end no higher than its high end, which a small shape would
            // break.
            if (hi - lo <= 2 * half) return (lo + hi) / 2;   // the view is wider than the bounds
            return std::clamp(v, lo + half, hi - half);
        };
        c.x = clampAxis(c.x, bc.x - bs.x / 2, bc.x + bs.x / 2, halfWidth);
        c.y = clampAxis(c.y, bc.y - bs.y / 2, bc.y + bs.y / 2, halfHeight);
    }
    return c;
}

void FollowCamera::LateUpdate() {
    Vector2 target = Follow ? Follow->position().xy() : center_;
    center_ = FramedCenter(target);
    if (noise.m_AmplitudeGain > 0 && noise.m_FrequencyGain > 0) {
        noiseTime_ += engine::Time::deltaTime() * noise.m_FrequencyGain;
        const float a = noise.m_AmplitudeGain;
        // Two incommensurate waves per axis: a shake that does not look like a circle.
        center_.x += a * (std::sin(noiseTime_ * 6.283f) + 0.5f * std::sin(noiseTime_ * 17.1f));
        center_.y += a * (std::cos(noiseTime_ * 7.919f) + 0.5f * std::sin(noiseTime_ * 13.3f));
    }
    if (engine::Renderer* screen = engine::Renderer::Of(gameObject().world())) {
        screen->viewCenter = center_;
        screen->orthographicSize = orthographicSize;
    }
}
