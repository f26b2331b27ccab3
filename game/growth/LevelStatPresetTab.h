#pragma once
// The five preset tabs of the level-stat screen: which of the five level-stat presets the current
// combined preset uses. Switching changes only that choice; each preset keeps its own levels and
// spends them against the same level x 10 points.

#include "engine/Component.h"

#include <array>

namespace engine {
class Image;
class Text;
}  // namespace engine

class LevelStatPresetTab : public engine::Component {
public:
    static constexpr int kPresets = 5;

    // The tab in use lit, the others dark.
    void SetPresetInfo();
    // Uses preset `index` (0 to 4; another index changes nothing), refreshes the rows, the stats,
    // the character's maximum hit points and the points shown, and saves. The tab in use too.
    void OnClickPreset(int index);

    std::array<engine::Image*, kPresets> TabImages{};
    std::array<engine::Text*, kPresets> TabTexts{};

    void OnEnable() override;
};
