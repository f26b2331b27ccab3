#pragma once
// Toggles of which at most one is on; turning one on turns the others off (each notifying).
// Without allowSwitchOff the one that is on cannot be clicked off.

#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnedOn(Toggle* t, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
