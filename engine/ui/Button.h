#pragma once
// A button with three events: onPointerDown when pressed, onPointerUp when released, onClick
// when released over it (after a hold of any length too). Hold-to-repeat is built from the
// first two. A non-interactable button raises nothing.
//
//   button.onClick.AddListener([this] { OnClickUpgrade(); });
//   button.onClick.SetListener(...);      // replaces earlier bindings
//   button.Press();                       // down, up, click, as a tap would (tests)

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UIEvent<> onClick;
    UIEvent<> onPointerDown;
    UIEvent<> onPointerUp;

    // A tap: false (and nothing raised) when the button cannot be pressed now.
    bool Press();
    // The two halves of a hold; Release(true) ends over the button and clicks.
    bool Hold();
    void Release(bool overButton = true);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
