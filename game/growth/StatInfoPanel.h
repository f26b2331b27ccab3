#pragma once
// The stat summary: the character's stat totals as 21 title and value rows, refreshed whenever
// the totals are recomputed while it is shown, and the soul section from stage index 500 on.

#include "engine/Component.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class StatInfoPanel : public engine::Component {
public:
    static constexpr int kRows = 21;
    static const std::array<const char*, kRows>& Titles();
    // Row `row`'s value text from the current totals.
    static std::string ValueText(int row);

    // The soul section, then the 21 rows.
    void UpdateUI();

    std::vector<engine::Text*> StatTitleTexts;   // at least 21, paired by index
    std::vector<engine::Text*> StatInfoTexts;
    engine::GameObject* SoulStatPanel = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};
