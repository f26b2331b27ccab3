#pragma once
// A widget a player operates: it can be made non-interactable, directly or by a CanvasGroup
// above it, and then ignores presses (which still stop at it). Its own graphics are drawn
// tinted while pressed or disabled.

#include "engine/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public PointerHandler {
public:
    bool interactable = true;

    bool IsInteractable() const;
    bool AcceptsPointer() const override { return IsInteractable(); }
    bool isPressed() const { return pressed_; }
    // The tint the renderer multiplies into this object's graphics.
    Color Tint() const;

    void OnPointerDown(PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(PointerEventData&) override { pressed_ = false; }
    void OnDisable() override { pressed_ = false; }

protected:
    bool pressed_ = false;
};

}  // namespace engine
