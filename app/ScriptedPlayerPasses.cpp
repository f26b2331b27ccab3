#include "ScriptedPlayer.h"
// The scripted player's pass visit: at most once per ten game minutes it opens the pass screen,
// presses claim-all on each of the three passes (the reward popup is confirmed by the main loop)
// and closes the screen.

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <array>
#include <string>

bool ScriptedPlayer::Passes() {
    static constexpr double kPassesEvery = 600;
    static constexpr std::array<const char*, 3> kViews{"LevelPassView", "StagePassView", "NewbiePassView"};
    auto finish = [this] {
        pass_ = PassStep::Idle;
        nextPassAt_ = world_.ClockState().time + kPassesEvery;
        return false;
    };
    auto next = [this](PassStep step) {
        pass_ = step;
        passTries_ = 0;
    };
    // A step that does not come about (the menu still locked, a refusal) gives the visit up.
    if (++passTries_ > 12 && pass_ != PassStep::Close) next(PassStep::Close);
    switch (pass_) {
    case PassStep::Idle: return false;
    case PassStep::Open:
        if (OpenSideMenu("BattlePass", "BattlePassPanel")) return true;
        if (!Visible("BattlePassPanel")) return false;
        passKind_ = 0;
        next(PassStep::Claim);
        return Passes();
    case PassStep::Claim: {
        if (passKind_ >= static_cast<int>(kViews.size())) {
            next(PassStep::Close);
            return Passes();
        }
        const char* view = kViews[static_cast<std::size_t>(passKind_)];
        if (!Visible(view)) return Tap(("PassKindTab" + std::to_string(passKind_)).c_str());
        engine::GameObject* page = world_.Find(view);
        ++passKind_;
        passTries_ = 0;
        return TapObject(page ? app::FindUnder(page->transform(), "GetAllButton") : nullptr);
    }
    case PassStep::Close:
        if (!Visible("BattlePassPanel")) return finish();
        return Close("BattlePassPanel");
    }
    return false;
}
