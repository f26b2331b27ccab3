#pragma once
// The buy-step selector of a stat tab: three choices, ×1, ×10 and ×100 levels per purchase.
// Each tab has its own selector class with its own class-wide `rate` and its own index in
// DataController, so the choice outlives the screen for the whole run but not a restart.
// The three small classes share this header: they differ only in which `rate` and index.

#include "data/DataController.h"

#include "engine/Component.h"

#include <array>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class BuyStepSelector : public engine::Component {
public:
    static constexpr std::array<int, 3> kSteps{1, 10, 100};

    // Stores the index, sets the step (another index keeps the step), shows the choice and
    // raises SelectAbilityRate so every shown stat panel refreshes.
    void Select(int index);

    std::array<engine::Image*, 3> Backgrounds{};
    std::array<engine::GameObject*, 3> SelectObjects{};

    void Start() override;   // brings back the choice made earlier in the run

protected:
    BuyStepSelector(int& rate, int DataController::*index) : rate_(rate), index_(index) {}

private:
    int& rate_;
    int DataController::*index_;
};

class AbilityRate final : public BuyStepSelector {
public:
    static inline int rate = 1;
    AbilityRate() : BuyStepSelector(rate, &DataController::goldAbilityRateIndex) {}
};

class AdvAbilityRate final : public BuyStepSelector {
public:
    static inline int rate = 1;
    AdvAbilityRate() : BuyStepSelector(rate, &DataController::advGoldAbilityRateIndex) {}
};

class LevelStatRate final : public BuyStepSelector {
public:
    static inline int rate = 1;
    LevelStatRate() : BuyStepSelector(rate, &DataController::statAbilityRateIndex) {}

    // The level-stat screen has been seen at this level: its red dot goes out.
    void OnEnable() override;
};
