#pragma once
// The lever of the power-saving screen: it follows the finger up to its range and, released
// far enough from the centre, ends the screen; it always springs back.

#include "engine/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class RectTransform;
}

class UnlockSleep : public engine::PointerHandler {
public:
    engine::RectTransform* lever = nullptr;
    float leverRange = 300;
    engine::Vector2 dir;

    static constexpr float kReleaseDistance = 249;

    bool WantsDrag() const override { return true; }
    void OnDrag(engine::PointerEventData& pointer) override;
    void OnEndDrag(engine::PointerEventData& pointer) override;
};
