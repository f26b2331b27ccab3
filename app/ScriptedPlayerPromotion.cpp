#include "ScriptedPlayer.h"
// The scripted player's promotion trial: from the normal stage it opens the growth screen's
// promotion tab and, once per circle, presses the trial button; on the result panel it leaves.
// A circle whose trial is not offered (the last one) or a locked tab ends the visit.

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <string>

namespace {
constexpr double kTrialEvery = 120;   // game seconds between two visits
constexpr double kEntryWait = 2;      // game seconds a refused entry is given to show
constexpr double kTrialLimit = 75;    // game seconds in the trial without a result (its clock is 30 s)
}  // namespace

bool ScriptedPlayer::Trial() {
    const double now = world_.ClockState().time;
    auto next = [this, now](TrialStep step) {
        trial_ = step;
        trialTries_ = 0;
        trialSince_ = now;
    };
    auto finish = [this, now] {
        trial_ = TrialStep::Idle;
        nextTrialAt_ = now + kTrialEvery;
        return false;
    };
    const bool onStage = trial_ == TrialStep::Open || trial_ == TrialStep::Tab || trial_ == TrialStep::Enter;
    if (++trialTries_ > 8 && onStage) next(TrialStep::Close);
    switch (trial_) {
    case TrialStep::Idle: return false;
    case TrialStep::Open:
        if (Visible("AbilityPanel")) {
            next(TrialStep::Tab);
            return false;
        }
        return Tap("Ability");
    case TrialStep::Tab:
        if (Visible("PromotionPage")) {
            next(TrialStep::Enter);
            return false;
        }
        return Tap("AbilityTab2");
    case TrialStep::Enter: {
        engine::GameObject* title = world_.Find("CircleTitleText");
        auto* text = title ? title->GetComponent<engine::Text>() : nullptr;
        const std::string circle = text ? text->text : std::string();
        if (circle.empty() || circle == triedCircle_) {
            next(TrialStep::Close);
            return false;
        }
        triedCircle_ = circle;
        next(TrialStep::InTrial);
        return Tap("PromotionButton");
    }
    case TrialStep::InTrial: {
        if (Visible("DungeonResultPanel")) {
            next(TrialStep::Leave);
            return Tap("DungeonExitButton");
        }
        // The trial map has no exit: its clock ends it. A refused entry leaves the tab up.
        const bool onTrial = Visible("MainUI4");
        if ((!onTrial && now - trialSince_ > kEntryWait && Visible("PromotionPage")) || now - trialSince_ > kTrialLimit)
            next(TrialStep::Close);
        return false;
    }
    case TrialStep::Leave:
        if (Visible("MenuBar")) {
            next(TrialStep::Close);
        } else if (now - trialSince_ > 5) {
            next(TrialStep::InTrial);   // the press went nowhere: press again
        }
        return false;
    case TrialStep::Close:
        if (!Visible("AbilityPanel") || trialTries_ > 10) return finish();
        return Close("AbilityPanel");
    }
    return false;
}
