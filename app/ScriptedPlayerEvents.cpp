#include "ScriptedPlayer.h"
// The scripted player's event visit, at most once per five game minutes: on the roulette the
// day's free spin and at most one ad-paid spin (the ad plays to its end, seconds of real time,
// so one a visit keeps the other visits coming round), then on the event screen one draw on each
// draw tab whose button is ready. The main loop confirms the reward popups.

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace {
constexpr double kEventsEvery = 300;   // game seconds between two visits
constexpr int kFirstDrawTab = 2, kLastDrawTab = 3;
constexpr double kDrawWait = 10;       // game seconds a draw may take before the visit moves on

engine::GameObject* Under(engine::GameObject* root, const char* name) {
    return root ? app::FindUnder(root->transform(), name) : nullptr;
}

std::string TextOf(engine::GameObject* o) {
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}
}  // namespace

bool ScriptedPlayer::Spins() {
    auto next = [this](RouletteStep step) {
        roulette_ = step;
        rouletteTries_ = 0;
    };
    // A step that does not come about (a lock, an ad that never pays) gives its part up. A draw
    // is waited for by game time instead: nothing is pressed meanwhile.
    if (roulette_ != RouletteStep::DrawWait && ++rouletteTries_ > 40) {
        if (roulette_ < RouletteStep::Close) next(RouletteStep::Close);
        else if (roulette_ != RouletteStep::Close && roulette_ < RouletteStep::EventsClose) next(RouletteStep::EventsClose);
    }
    switch (roulette_) {
    case RouletteStep::Idle: return false;
    case RouletteStep::Open:
        if (!Visible("RoulettePanel")) return Tap("Roulette");
        rouletteLeft_.clear();
        next(RouletteStep::Spin);
        return Spins();
    case RouletteStep::Spin: {
        const std::string left = TextOf(Under(world_.Find("RoulettePanel"), "CountText"));
        if (left.empty()) return false;
        if (left.rfind("0 /", 0) == 0) {
            next(RouletteStep::Close);
            return Spins();
        }
        // Each spin credited lowers the count; after a paid one (the count was below 7) the part ends.
        if (left != rouletteLeft_) {
            const bool paid = !rouletteLeft_.empty() && rouletteLeft_.rfind("7 /", 0) != 0;
            rouletteLeft_ = left;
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
        next(RouletteStep::Events);
        drawTab_ = kFirstDrawTab;
        return false;
    case RouletteStep::Events:
        if (Visible("EventPanel")) {
            next(RouletteStep::DrawTab);
            return Spins();
        }
        if (!Visible("EventAttendance")) {
            next(RouletteStep::EventsClose);
            return Spins();
        }
        return Tap("EventAttendance");
    case RouletteStep::DrawTab: {
        if (drawTab_ > kLastDrawTab) {
            next(RouletteStep::EventsClose);
            return Spins();
        }
        // The tab first; its page is read on the next action, once it has shown itself.
        next(RouletteStep::DrawLook);
        if (Tap(("EventTab" + std::to_string(drawTab_)).c_str())) return true;
        ++drawTab_;
        next(RouletteStep::DrawTab);
        return Spins();
    }
    case RouletteStep::DrawLook: {
        engine::GameObject* page = world_.Find(("EventPage" + std::to_string(drawTab_)).c_str());
        if (!page || !page->activeInHierarchy()) return false;
        engine::GameObject* button = Under(page, "GachaButton");
        auto* look = button ? button->GetComponent<engine::Image>() : nullptr;
            if (!look || look->sprite != "UI/Buttons/Btn_Purple") {
            ++drawTab_;
            next(RouletteStep::DrawTab);
            return Spins();
        }
        drawLabel_ = TextOf(Under(page, "GachaCountText"));
        drawUntil_ = world_.ClockState().time + kDrawWait;
        next(RouletteStep::DrawWait);
        return TapObject(button);
    }
    case RouletteStep::DrawWait: {
        engine::GameObject* page = world_.Find(("EventPage" + std::to_string(drawTab_)).c_str());
        // The count moves once the prize is credited; one draw a tab a visit.
        if (TextOf(Under(page, "GachaCountText")) == drawLabel_ && world_.ClockState().time < drawUntil_) return false;
        ++drawTab_;
        next(RouletteStep::DrawTab);
        return Spins();
    }
    case RouletteStep::EventsClose:
        if (Visible("EventPanel")) return Close("EventPanel");
        roulette_ = RouletteStep::Idle;
        nextRouletteAt_ = world_.ClockState().time + kEventsEvery;
        return false;
    }
    return false;
}
