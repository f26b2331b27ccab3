#include "ScriptedPlayer.h"
// The scripted player's one real-money purchase of a run: the premium-currency page, "dia_0",
// "결제" on the store's pay panel, then the receipt check's toast.

#include "core/Noti.h"
#include "core/NotificationManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

constexpr const char* kAccepted = "구매 완료! 우편함을 확인하세요.";

bool ToastShows(const std::string& text) {
    NotificationManager* toasts = NotificationManager::Instance();
    if (!toasts || !toasts->Content) return false;
    for (engine::Transform* child : toasts->Content->transform().children()) {
        engine::GameObject& toast = child->gameObject();
        auto* noti = toast.GetComponent<Noti>();
        if (toast.activeSelf() && noti && noti->text && noti->text->text == text) return true;
    }
    return false;
}

}  // namespace

// The pay panel lies above the loading cover, so it is answered while the cover shows.
bool ScriptedPlayer::StorePay() {
    if (store_ != StoreStep::Buy || !Visible("StorePay")) return false;
    store_ = StoreStep::Wait;
    storeWaitUntil_ = world_.ClockState().realtime + 15;
    return Tap("StorePay");
}

bool ScriptedPlayer::Store() {
    auto next = [this](StoreStep step) {
        store_ = step;
        storeTries_ = 0;
    };
    // A step that does not come about (a lock, a store that never opened) gives the visit up.
    if (++storeTries_ > 40 && store_ != StoreStep::Close) next(StoreStep::Close);
    switch (store_) {
    case StoreStep::Idle: return false;
    case StoreStep::Open:
        if (Visible("ShopPanel")) {
            next(StoreStep::Page);
            return false;
        }
        return Tap("Shop");
    case StoreStep::Page:
        if (Visible("ShopPage4")) {
            next(StoreStep::Buy);
            return false;
        }
        return Tap("ShopTab4");
    case StoreStep::Buy:
        // A press before the store is ready only starts it again; the next press buys, and
        // StorePay answers the panel it opens.
        return Tap("dia_0");
    case StoreStep::Wait:
        if (ToastShows(kAccepted) || world_.ClockState().realtime > storeWaitUntil_) next(StoreStep::Close);
        return false;
    case StoreStep::Close:
        if (!Visible("ShopPanel")) {
            store_ = StoreStep::Idle;
            storeDone_ = true;
            return false;
        }
        return Close("ShopPanel");
    }
    return false;
}
