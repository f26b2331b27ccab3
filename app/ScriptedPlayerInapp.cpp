#include "ScriptedPlayer.h"
// The purchase-tab visit: after a purchase the mail panel, its purchase tab, claim-all when its
// cells show, and the panel closed again.

#include "Widgets.h"

#include "shop/StoreController.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {
constexpr double kInappEvery = 300;   // game seconds between two visits
constexpr double kReplyWait = 1.5;    // real seconds for the list or the claim to answer
}  // namespace

bool ScriptedPlayer::InappMail() {
    auto next = [this](InappStep step) {
        inapp_ = step;
        inappTries_ = 0;
        inappWaitUntil_ = world_.ClockState().realtime + kReplyWait;
    };
    auto finish = [this] {
        inapp_ = InappStep::Idle;
        nextInappAt_ = world_.ClockState().time + kInappEvery;
        return false;
    };
    if (world_.ClockState().realtime < inappWaitUntil_) return false;
    if (++inappTries_ > 8 && inapp_ != InappStep::Close) next(InappStep::Close);
    switch (inapp_) {
    case InappStep::Idle: return false;
    case InappStep::Open:
        if (Visible("PostPanel")) {
            next(InappStep::Tab);
            return false;
        }
        // The menu is locked: try again next time.
        if (inappTries_ > 4) return finish();
        return Tap("Post");
    case InappStep::Tab:
        if (Visible("PostTabPanel1")) {
            next(InappStep::Look);
            return false;
        }
        return Tap("PostTab1");
    case InappStep::Look: {
        const bool cells = MailCellsShown("InappContents");
        engine::GameObject* panel = world_.Find("PostPanel");
        next(InappStep::Close);
        return cells && panel && TapObject(app::FindUnder(panel->transform(), "InappAllButton"));
    }
    case InappStep::Close:
        // Cells left after the claim's reply: a refused claim, tried again on the next visit.
        if (Visible("PostPanel")) {
            if (!MailCellsShown("InappContents")) inappSettled_ = StoreController::purchasesAccepted;
            return Close("PostPanel");
        }
        return finish();
    }
    return false;
}
