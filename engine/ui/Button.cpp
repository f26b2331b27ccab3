/*
 * Presses from code take the same path as pointer ones: Press, Hold and Release call the pointer
 * handlers with a blank event, and those raise the listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!Hold()) return false;
    Release(true);
    return true;
}

bool Button::Hold() {
    if (!IsInteractable()) return false;
    PointerEventData e;
    OnPointerDown(e);
    return true;
}

void Button::Release(bool overButton) {
    if (!pressed_) return;
    PointerEventData e;
    OnPointerUp(e);
    // Asked again after the up event, whose listeners may have disabled the button.
    if (overButton && IsInteractable()) OnPointerClick(e);
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    onPointerUp.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
