#include "ScriptedPlayer.h"
// The scripted player's shop visit (one ad row of the general page every ten game minutes) and
// the time store's one-offer panel (its free tier, when it is still there).

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <string>

// The first ad row of the general page that has purchases left: its price reads "광고 보기" and its
// limit label "일일 n/m" with n above 0.
engine::GameObject* ScriptedPlayer::AdRowButton() const {
    engine::GameObject* page = world_.Find(kAdPage);
    if (!page || !page->activeInHierarchy()) return nullptr;
    engine::GameObject* content = app::FindUnder(page->transform(), "Content");
    if (!content) return nullptr;
    for (engine::Transform* child : content->transform().children()) {
        engine::GameObject& cell = child->gameObject();
        if (!cell.activeInHierarchy()) continue;
        engine::GameObject* price = app::FindUnder(cell.transform(), "PriceText");
        engine::GameObject* limit = app::FindUnder(cell.transform(), "LimitCountText");
        auto* priceText = price ? price->GetComponent<engine::Text>() : nullptr;
        auto* limitText = limit ? limit->GetComponent<engine::Text>() : nullptr;
        if (!priceText || !limitText || priceText->text != "광고 보기") continue;
        const std::string& label = limitText->text;   // "일일 2/3"
        std::size_t space = label.find(' '), slash = label.find('/');
        if (space == std::string::npos || slash == std::string::npos || slash <= space + 1) continue;
        if (std::atoi(label.substr(space + 1, slash - space - 1).c_str()) <= 0) continue;
        return app::FindUnder(cell.transform(), "BuyButton");
    }
    return nullptr;
}

bool ScriptedPlayer::Shop() {
    constexpr double kShopEvery = 600;
    auto finish = [this] {
        shop_ = ShopStep::Idle;
        nextShopAt_ = world_.ClockState().time + kShopEvery;
        return false;
    };
    auto next = [this](ShopStep step) {
        shop_ = step;
        shopTries_ = 0;
    };
    // A step that does not come about (a lock, no ad row left) gives the visit up.
    if (++shopTries_ > 12 && shop_ != ShopStep::Close) next(ShopStep::Close);
    switch (shop_) {
    case ShopStep::Idle: return false;
    case ShopStep::Open:
        if (Visible("ShopPanel")) {
            next(ShopStep::Page);
            return false;
        }
        return Tap("Shop");
    case ShopStep::Page:
        if (Visible(kAdPage)) {
            next(ShopStep::Buy);
            return false;
        }
        return Tap(kAdTab);
    case ShopStep::Buy: {
        engine::GameObject* button = AdRowButton();
        if (!button) {
            next(ShopStep::Close);
            return false;
        }
        next(ShopStep::Reward);
        return TapObject(button);
    }
    case ShopStep::Reward:
        // The ad ends on its own (the frame waits while it shows); the popup is confirmed above.
        if (Visible("RewardPopup")) return false;
        next(ShopStep::Close);
        return false;
    case ShopStep::Close:
        if (!Visible("ShopPanel")) return finish();
        return Close("ShopPanel");
    }
    return false;
}

// Steps to the free tier with the next button (its toggle is the last), takes it when it is
// still there, and closes the panel.
bool ScriptedPlayer::TimeOffer() {
    engine::GameObject* panel = world_.Find("OneTimePackagePanel");
    if (!panel) return false;
    auto under = [panel](const char* name) { return app::FindUnder(panel->transform(), name); };
    const bool freeOpen = under("OnToggle9") || under("OffToggle9");
    if (freeOpen && !under("OnToggle9") && ++offerSteps_ <= 10) return TapObject(under("NextButton"));
    if (under("OnToggle9") && !offerBought_) {
        offerBought_ = true;
        return TapObject(under("BuyButton"));
    }
    return TapObject(under("CloseButton"));
}

