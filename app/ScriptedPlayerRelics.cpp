#include "ScriptedPlayer.h"
// The scripted player's relic draws and monster-collection visits.

#include "Widgets.h"

#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

#include <string>

namespace {
constexpr double kRelicEvery = 120;        // game seconds between two relic visits
constexpr double kCollectionEvery = 180;   // and between two collection visits
constexpr double kTenDrawRubies = 3000;
}  // namespace

// Taps the menu button (unfolding the side menu first) until its panel shows; true while acting.
bool ScriptedPlayer::OpenSideMenu(const char* button, const char* panel) {
    if (Visible(panel)) return false;
    // The button is looked for in the side menu: a part of the character shares the name "Costume".
    engine::GameObject* menu = world_.Find("MenuPanel");
    engine::GameObject* found = menu ? app::FindUnder(menu->transform(), button) : nullptr;
    return found ? TapObject(found) : Tap("MenuButton");
}

bool ScriptedPlayer::Relics() {
    auto finish = [this] {
        relic_ = VisitStep::Idle;
        nextRelicAt_ = world_.ClockState().time + kRelicEvery;
        return false;
    };
    // A step that does not come about (a lock, a refusal) gives the visit up.
    if (++relicTries_ > 8 && relic_ != VisitStep::Close) {
        relic_ = VisitStep::Close;
        relicTries_ = 0;
    }
    switch (relic_) {
    case VisitStep::Idle: return false;
    case VisitStep::Open:
        if (DataController::playerData().gemData.ruby < kTenDrawRubies) return finish();
        if (OpenSideMenu("Relic", "RelicPanel")) return true;
        if (!Visible("NomalRelicPage")) return Tap("RelicTab0");
        relic_ = VisitStep::Act;
        relicTries_ = 0;
        return Tap("RelicGatchaButton");
    case VisitStep::Act:
        // The reward popup is closed by the main loop; then the screen is left.
        if (Visible("RewardPopup")) return false;
        relic_ = VisitStep::Close;
        relicTries_ = 0;
        return false;
    case VisitStep::Close:
        if (!Visible("RelicPanel")) return finish();
        return Close("RelicPanel");
    }
    return false;
}

bool ScriptedPlayer::Collection() {
    auto finish = [this] {
        collection_ = VisitStep::Idle;
        nextCollectionAt_ = world_.ClockState().time + kCollectionEvery;
        return false;
    };
    if (++collectionTries_ > 40 && collection_ != VisitStep::Close) {
        collection_ = VisitStep::Close;
        collectionTries_ = 0;
    }
    switch (collection_) {
    case VisitStep::Idle: return false;
    case VisitStep::Open:
        if (OpenSideMenu("Collection", "CollectionPanel")) return true;
        collection_ = VisitStep::Act;
        return Collection();
    case VisitStep::Act:
        // One tap on the collect button of the first ready row (its purple button), until none is.
        for (int kind = 0; kind < 30; ++kind) {
            engine::GameObject* cell = world_.Find(("MonsterCollectItem" + std::to_string(kind)).c_str());
            engine::GameObject* button = cell ? app::FindUnder(cell->transform(), "CollectButton") : nullptr;
            auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
            if (image && image->sprite == "UI/Buttons/Btn_Purple") return TapObject(button);
        }
        collection_ = VisitStep::Close;
        collectionTries_ = 0;
        return Collection();
    case VisitStep::Close:
        if (!Visible("CollectionPanel")) return finish();
        return Close("CollectionPanel");
    }
    return false;
}
