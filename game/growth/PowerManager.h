#pragma once
// The combat-power display of the battle scene. This much is the model side: after every stat
// recomputation it stores the new power and keeps what the labels and the change animation show.

#include "core/Singleton.h"
#include "data/BigValue.h"

// Built so far: storing the power and the shown total and change; the labels and their animation are not built.
class PowerManager : public Singleton<PowerManager> {
public:
    // Stores the new combat power (DataController::SetPower) and, when it differs from the stored
    // one, takes the new total and the change (new - old) for the display.
    void SetPowerPanel();

    BigValue shownPower;     // the total the power labels show
    BigValue shownChange;    // the last change shown: > 0 a rise, < 0 a fall
};
