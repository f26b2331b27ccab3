#pragma once
// A set of random-ability preset tabs that stands on its own: which of the five ability presets
// the current combined preset uses.

#include "engine/Component.h"
#include "engine/Math.h"

#include <array>

namespace engine {
class Image;
class Text;
}  // namespace engine

class AbilityPresetTab : public engine::Component {
public:
    static constexpr int kPresets = 5;

    void SetPresetInfo();
    // Uses ability preset `index` (another index changes nothing), recomputes and saves.
    void OnClickPreset(int index);

    std::array<engine::Image*, kPresets> TabImages{};
    std::array<engine::Text*, kPresets> TabTexts{};
    engine::Color color{0.153f, 0.098f, 0.282f, 1};   // #271948, the text of a tab not in use

    void OnEnable() override;
};
