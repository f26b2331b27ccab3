#pragma once
// The combined-preset screen: five presets, each naming a skill loadout, a level-stat preset and
// a random-ability preset. Switching applies all three at once; a tab inside the screen changes
// only its part of the preset in use. Showing the screen switches to the preset in use, so it
// always saves.
//
// Sections: switch · the three choices · rename · drawing

#include "engine/Component.h"
#include "engine/Math.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine
struct PresetData;

class PresetPanel : public engine::Component {
public:
    static constexpr int kPresets = 5;
    static constexpr int kSkillPresets = 3;
    static constexpr int kSlots = 4;
    static constexpr std::size_t kNameLength = 20;   // characters a name keeps

    void OnClickCombinePresetButton(int index);
    void SelectSkillPreset(int index);
    void OnClickStatPreset(int index);
    void OnClickAbilityPreset(int index);
    void OpenChangePresetPanel();
    void ChangePresetName();
    void SetPresetInfo();
    void SetSkillPresetInfo();
    void SetStatPresetInfo();
    void SetAbilityPresetInfo();

    // A typed name as it is kept and drawn: tags and control characters removed, at most
    // kNameLength characters.
    static std::string CleanName(std::string_view typed);
    // The tab label of preset i: its name, else "프리셋 " and its position.
    static std::string TabLabel(const PresetData& preset, int i);

    PresetData* SelectPresetData = nullptr;
    std::array<int, kSlots> selectSkillPreset{-1, -1, -1, -1};
    std::array<engine::Image*, kPresets> TabImages{};
    std::array<engine::Text*, kPresets> TabTexts{};
    engine::Color mainColor{0.129f, 0.0f, 0.329f, 1};   // #210054
    std::array<engine::GameObject*, kSkillPresets> SelectPresetPanels{};
    std::array<engine::Image*, kSlots> SkillImages{};
    engine::GameObject* ChangePresetPanel = nullptr;
    engine::InputField* ChangeNameField = nullptr;
    std::array<engine::Image*, kPresets> StatTabImages{};
    std::array<engine::Text*, kPresets> StatTabTexts{};
    engine::Color color{0.153f, 0.098f, 0.282f, 1};      // #271948
    std::array<engine::Image*, kPresets> AbilityTabImages{};
    std::array<engine::Text*, kPresets> AbilityTabTexts{};
    engine::Color color2{0.153f, 0.098f, 0.282f, 1};

    void OnEnable() override;
};
