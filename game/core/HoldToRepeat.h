#pragma once
// Hold-to-repeat on a button's pointer-down and pointer-up: a press may take one step, the
// repeat starts `delay` after the press and then steps every `period` of game time until the
// release, a step that ends it, or the button being hidden. The click that follows a release
// does nothing here, so a screen that binds this never buys twice for one tap.
//
//   auto& hold = button.gameObject().AddComponent<HoldToRepeat>();
//   hold.step = [this](HoldToRepeat::Phase) { return Buy() ? HoldToRepeat::Go : HoldToRepeat::End; };
//   hold.Bind(button);
//
// What differs between screens is all in the parameters: whether the press steps
// (`stepOnPress`), what a step answers (a refusal that should end the repeat answers End, one
// that should not answers Go), how many steps the first repeat takes (`firstRepeatSteps`) and
// what a release after a running hold does (`onRelease`).

#include "engine/Component.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class Button;
}

class HoldToRepeat : public engine::Component {
public:
    enum Result { Go, End };
    enum class Phase { Press, Repeat };

    std::function<Result(Phase)> step;   // one step; End stops the repeat
    std::function<void()> onRelease;     // after a release that ends a hold still running
    bool stepOnPress = true;
    bool pressMayEnd = false;            // a press step that answers End ends the hold too
    int firstRepeatSteps = 1;
    float delay = 0.5f;                  // game time from the press to the first repeat
    float period = 0.05f;                // game time between repeats

    // Listens to the button's pointer-down and pointer-up (never to its click).
    void Bind(engine::Button& button);
    void Down();
    void Up();
    bool holding() const { return holding_; }

    void OnDisable() override;

private:
    engine::Routine Repeat();
    bool holding_ = false;
};
