#pragma once
// A component that takes pointer events. The event system sends a press to the first handler
// at or above the graphic hit, and a drag to the first handler above it that wants drags.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct PointerEventData {
    Vector2 position;             // canvas units
    Vector2 pressPosition;        // where the press began
    Vector2 delta;                // since the last event
    float scrollDelta = 0;        // wheel steps, positive away from the user
};

class PointerHandler : public Component {
public:
    // False: presses reach this handler and stop here without effect (a disabled button).
    virtual bool AcceptsPointer() const { return isActiveAndEnabled(); }
    virtual bool WantsDrag() const { return false; }
    virtual bool WantsScroll() const { return false; }

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    // Focus moved away (an input field stops taking keys).
    virtual void OnDeselect() {}
};

}  // namespace engine
