#pragma once
// An on/off switch. onValueChanged fires only when the value really changes, whether a player
// clicked it or code set it; SetIsOnWithoutNotify sets it silently (a screen refreshing its
// switches must not run their handlers again). The check mark graphic shows while on.

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;
    Ref<Graphic> graphic;               // the check mark

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // Joins a group where at most one member is on (null leaves it).
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    // A tap: flips the value (a group's last member on stays on). False when not interactable.
    bool Press();

    void Awake() override { ShowMark(); }
    void OnPointerClick(PointerEventData&) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowMark();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
