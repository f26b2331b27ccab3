#pragma once
// The random-ability page of the growth screen: 50 slot views over 12 pages of the 600 lines of
// the ability preset in use, the stop and mode toggles, the stat filter, the preset and page tabs,
// the totals and the two confirmations a guard opens.

#include "core/Singleton.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine
class RandAbility;
class RandAbilityView;

class RandAbilityPanel : public Singleton<RandAbilityPanel> {
public:
    static constexpr int kPresets = 5;
    static constexpr int kPages = 12;
    static constexpr int kSlotsPerPage = 50;

    void OpenResetAbilityPanel(int slot);
    void OpenResetAbilityPanel2(int slot);
    // The confirmed reroll of slot `level`, without the guards.
    void ResetAbility();
    void SetPresetInfo();
    void OnClickPreset(int index);
    void OnClickAbilityTab(int index);
    void RefreshAbilityPanelInfo();
    // The settings; written at once, uploaded with the next save.
    void ChectLevel_1(bool isOn);
    void ChectLevel_2(bool isOn);
    void CheckReate(bool isOn);
    void StatToggle(int stat, bool isOn);   // StatToggle_0 ... StatToggle_7

    std::vector<RandAbility*> RandAbilities;
    std::array<engine::Image*, kPresets> TabImages{};
    std::array<engine::Image*, kPages> AbilityTabImages{};
    int level = 0;
    engine::GameObject* ResetAbilityPanel = nullptr;
    engine::Text* PriceText = nullptr;
    engine::GameObject* ResetAbilityPanel2 = nullptr;
    engine::Text* PriceText2 = nullptr;
    engine::Toggle* Check_1 = nullptr;
    engine::Toggle* Check_2 = nullptr;
    engine::Toggle* Check_3 = nullptr;
    std::array<engine::Toggle*, 8> StatTypeSettings{};
    std::vector<RandAbilityView*> RandAbilityViews;
    int abilityTabIndex = 0;
    static constexpr std::array<int, kPages> abilityIndexes{0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550};

    void OnEnable() override;

private:
    void ShowPage();
    void Recompute();   // totals, rows and the maximum hit points
};
