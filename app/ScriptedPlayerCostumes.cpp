#include "ScriptedPlayer.h"
// The scripted player's costume visit: the highest owned normal costume not worn is worn, then
// upgraded while its button shows the coins reach the price.

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

#include <string>

namespace {
constexpr double kCostumesEvery = 300;   // game seconds between two visits
constexpr int kNormalCostumes = 17;
}  // namespace

bool ScriptedPlayer::Costumes() {
    auto finish = [this] {
        costume_ = CostumeStep::Close;
        return false;
    };
    // A step that does not come about (a lock, a tap that lands elsewhere) gives the visit up.
    if (++costumeTries_ > 60 && costume_ != CostumeStep::Close) finish();
    switch (costume_) {
    case CostumeStep::Idle: return false;
    case CostumeStep::Open:
        if (OpenSideMenu("Costume", "CostumePanel")) return true;
        if (!Visible("CostumeList0")) return Tap("CostumeTab0");
        costume_ = CostumeStep::Wear;
        return Costumes();
    case CostumeStep::Wear: {
        if (Visible("SelectCostumePanel")) return Tap("WearButton");
        // Cells show a lock while not owned and the mark on the worn one.
        for (int i = kNormalCostumes - 1; i >= 0; --i) {
            const std::string cell = "CostumeItem" + std::to_string(i);
            if (!Visible(cell.c_str()) || CellShows(cell, "LockPanel")) continue;
            if (CellShows(cell, "SelectPanel")) break;   // the highest owned one is worn
            return Tap(cell.c_str());
        }
        costume_ = CostumeStep::Upgrade;
        return Costumes();
    }
    case CostumeStep::Upgrade: {
        if (!Visible("SelectCostumePanel")) {
            for (int i = 0; i < kNormalCostumes; ++i) {
                const std::string cell = "CostumeItem" + std::to_string(i);
                if (CellShows(cell, "SelectPanel")) return Tap(cell.c_str());
            }
            return finish();
        }
        engine::GameObject* button = world_.Find("CostumeUpgradeButton");
        auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
        if (image && image->sprite == "UI/Buttons/Btn_Purple") return TapObject(button);
        costume_ = CostumeStep::Close;
        return Tap("CloseAbilityButton");
    }
    case CostumeStep::Close:
        if (Visible("SelectCostumePanel")) return Tap("CloseAbilityButton");
        if (Visible("CostumePanel")) return Close("CostumePanel");
        costume_ = CostumeStep::Idle;
        nextCostumeAt_ = world_.ClockState().time + kCostumesEvery;
        return false;
    }
    return false;
}
