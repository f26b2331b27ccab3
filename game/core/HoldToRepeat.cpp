#include "core/HoldToRepeat.h"

#include "engine/ui/Button.h"

void HoldToRepeat::Bind(engine::Button& button) {
    button.onPointerDown.AddListener([this] { Down(); });
    button.onPointerUp.AddListener([this] { Up(); });
}

void HoldToRepeat::Down() {
    StopAllCoroutines();
    holding_ = true;
    // Unless pressMayEnd, the repeat starts whatever the press step answered: a refused press
    // still tries again.
    if (stepOnPress && step && step(Phase::Press) == End && pressMayEnd) holding_ = false;
    if (holding_ && isActiveAndEnabled()) StartCoroutine(Repeat());
}

void HoldToRepeat::Up() {
    StopAllCoroutines();
    bool wasHolding = holding_;
    holding_ = false;
    if (wasHolding && onRelease) onRelease();
}

void HoldToRepeat::OnDisable() {
    // Hiding ends the hold (the engine stops the routine); a later release does nothing.
    holding_ = false;
}

engine::Routine HoldToRepeat::Repeat() {
    co_await engine::Seconds(delay);
    int steps = firstRepeatSteps;
    while (true) {
        for (int i = 0; i < steps; ++i) {
            if (!step || step(Phase::Repeat) == End) {
                holding_ = false;
                co_return;
            }
        }
        steps = 1;
        co_await engine::Seconds(period);
    }
}
