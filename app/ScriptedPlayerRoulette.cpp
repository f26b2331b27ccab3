#include "ScriptedPlayer.h"
// The scripted player's roulette visit: at most once per five game minutes it opens the wheel and
// spins the day's free spin and at most one ad-paid spin; the ad plays to its end (the main loop
// waits on it, seconds of real time) and the reward popup is confirmed by the main loop. One paid
// spin a visit keeps the other visits coming round.

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <string>

namespace {
constexpr double kRouletteEvery = 300;   // game seconds between two visits
}  // namespace

bool ScriptedPlayer::Spins() {
    auto next = [this](RouletteStep step) {
        roulette_ = step;
        rouletteTries_ = 0;
    };
    // A step that does not come about (a lock, an ad that never pays) gives the visit up.
    if (++rouletteTries_ > 40 && roulette_ != RouletteStep::Close) next(RouletteStep::Close);
    switch (roulette_) {
    case RouletteStep::Idle: return false;
    case RouletteStep::Open:
        if (!Visible("RoulettePanel")) return Tap("Roulette");
        rouletteLeft_.clear();
        next(RouletteStep::Spin);
        return Spins();
    case RouletteStep::Spin: {
        engine::GameObject* panel = world_.Find("RoulettePanel");
        engine::GameObject* label = panel ? app::FindUnder(panel->transform(), "CountText") : nullptr;
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        if (!text) return false;
        if (text->text.rfind("0 /", 0) == 0) {
            next(RouletteStep::Close);
            return Spins();
        }
        // Each spin credited lowers the count; after a paid one (the count was below 7) the visit ends.
        if (text->text != rouletteLeft_) {
            const bool paid = !rouletteLeft_.empty() && rouletteLeft_.rfind("7 /", 0) != 0;
            rouletteLeft_ = text->text;
            rouletteTries_ = 0;
            if (paid) {
                next(RouletteStep::Close);
                return Spins();
            }
        }
        return Tap("SpinButton");   // ignored by the wheel while a spin runs
    }
    case RouletteStep::Close:
        if (Visible("RoulettePanel")) return Close("RoulettePanel");
        roulette_ = RouletteStep::Idle;
        nextRouletteAt_ = world_.ClockState().time + kRouletteEvery;
        return false;
    }
    return false;
}
