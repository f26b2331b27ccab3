#include "ScriptedPlayer.h"
// The scripted player's random-ability visit (a reroll of the first open slot without a stat, or
// a held reroll that spends the dice once it holds 500) and its combined-preset switch (every
// 300 s of game time the next preset, up to the fifth).

#include "Widgets.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace {
constexpr double kAbilityEvery = 60;    // game seconds between two random-ability visits
constexpr double kPresetEvery = 300;    // and between two combined-preset switches
constexpr double kSpendFrom = 500;      // dice held from which a visit holds the reroll
constexpr double kSpendHold = 40;       // game seconds the reroll is held
constexpr int kSlotViews = 50;
constexpr int kCombinedPresets = 5;
}  // namespace

bool ScriptedPlayer::AbilityVisitsIdle() const {
    return ability_ == AbilityStep::Idle && preset_ == PresetStep::Idle;
}

// The first slot view of the page that is not covered by its lock, and (when asked) shows no stat
// and costs no more than the dice held.
engine::GameObject* ScriptedPlayer::OpenAbilitySlot(bool withoutStat, double dice) const {
    for (int i = 0; i < kSlotViews; ++i) {
        engine::GameObject* slot = world_.Find(("RandAbility" + std::to_string(i)).c_str());
        if (!slot || !slot->activeInHierarchy() || app::FindUnder(slot->transform(), "LockPanel")) continue;
        engine::GameObject* button = app::FindUnder(slot->transform(), "ResetButton");
        engine::GameObject* info = app::FindUnder(slot->transform(), "InfoText");
        engine::GameObject* price = button ? app::FindUnder(button->transform(), "PriceText") : nullptr;
        auto* infoText = info ? info->GetComponent<engine::Text>() : nullptr;
        auto* priceText = price ? price->GetComponent<engine::Text>() : nullptr;
        if (!button || !infoText || !priceText) continue;
        if (!withoutStat) return button;
        const std::optional<double> cost = ReadKoreanNumber(priceText->text);
        if (infoText->text == "-" && cost && *cost <= dice) return button;
    }
    return nullptr;
}

bool ScriptedPlayer::Abilities() {
    auto finish = [this] {
        ability_ = AbilityStep::Idle;
        nextAbilityAt_ = world_.ClockState().time + kAbilityEvery;
        return false;
    };
    auto next = [this](AbilityStep step) {
        ability_ = step;
        abilityTries_ = 0;
    };
    // A step that does not come about (a lock, a tap that lands elsewhere) gives the visit up.
    if (++abilityTries_ > 8 && ability_ != AbilityStep::Close) next(AbilityStep::Close);
    switch (ability_) {
    case AbilityStep::Idle: return false;
    case AbilityStep::Open:
        if (Visible("AbilityPanel")) {
            next(AbilityStep::Tab);
            return Abilities();
        }
        return Tap("Ability");
    case AbilityStep::Tab:
        if (VisibleUnder("AbilityTab3", "Lock")) {   // guide mission 24 not reached yet
            next(AbilityStep::Close);
            return Abilities();
        }
        if (Visible("RandAbilityPage")) {
            next(AbilityStep::Reroll);
            return Abilities();
        }
        return Tap("AbilityTab3");
    case AbilityStep::Reroll: {
        // A confirmation a guard opened is declined.
        for (const char* panel : {"ResetAbilityPanel", "ResetAbilityPanel2"})
            if (Visible(panel)) return TapObject(app::FindUnder(world_.Find(panel)->transform(), "CancelButton"));
        const double dice = Number("RandAbilityDiceText").value_or(0);
        next(AbilityStep::Close);
        if (dice >= kSpendFrom) {
            engine::GameObject* button = OpenAbilitySlot(false, dice);
            if (!button) return Abilities();
            HoldAt(*button, kSpendHold);
            return true;
        }
        engine::GameObject* button = OpenAbilitySlot(true, dice);
        return button ? TapObject(button) : Abilities();
    }
    case AbilityStep::Close:
        // Closing the screen is what checks the time store's offers.
        if (!Visible("AbilityPanel")) return finish();
        return Close("AbilityPanel");
    }
    return false;
}

bool ScriptedPlayer::Presets() {
    auto finish = [this] {
        preset_ = PresetStep::Idle;
        nextCombinedAt_ = world_.ClockState().time + kPresetEvery;
        return false;
    };
    if (++presetTries_ > 8 && preset_ != PresetStep::Close) {
        preset_ = PresetStep::Close;
        presetTries_ = 0;
    }
    switch (preset_) {
    case PresetStep::Idle: return false;
    case PresetStep::Open:
        if (Visible("PresetPanel")) {
            preset_ = PresetStep::Switch;
            presetTries_ = 0;
            return Presets();
        }
        return Tap("CombinePresetButton");
    case PresetStep::Switch: {
        // The lit tab is the preset in use; the next one is tapped, the last stays.
        int current = -1;
        for (int i = 0; i < kCombinedPresets; ++i) {
            engine::GameObject* tab = world_.Find(("CombinePreset" + std::to_string(i)).c_str());
            auto* image = tab ? tab->GetComponent<engine::Image>() : nullptr;
            if (image && image->sprite == "UI/Preset/Select") current = i;
        }
        preset_ = PresetStep::Close;
        presetTries_ = 0;
        if (current < 0 || current + 1 >= kCombinedPresets) return Presets();
        return Tap(("CombinePreset" + std::to_string(current + 1)).c_str());
    }
    case PresetStep::Close:
        if (!Visible("PresetPanel")) return finish();
        return Close("PresetPanel");
    }
    return false;
}
