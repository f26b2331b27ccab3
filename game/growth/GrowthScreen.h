#pragma once
// The growth screen (the "Ability" menu) and the combat-power display, built in code: the header
// with the power, six tabs in the order the unlock sheet's "ability" rows and the guide paths
// use (0 gold stats, 1 level stats, 2 promotion, 3 random abilities, 4 advanced gold stats,
// 5 hextech) and one page per tab. Widgets are named after the classes that run them
// ("AttackAbility", "AbilityRate", "AbilityTab0", "StatPowerText", ...).
//
// Sections: templates · the screen · the power display

#include <array>

namespace engine {
class GameObject;
class World;
}  // namespace engine

class GrowthScreen {
public:
    // The pooled "UpgradeEffect" that flashes on a bought panel and "LevelUpEffect" at the
    // character.
    static void RegisterTemplates(engine::World& world);
    // Fills the growth menu's panel. The tabs sit under "AbilityTabs" and the pages under
    // "AbilityPanels", in tab order, for the router to take.
    static void Build(engine::GameObject& abilityPanel);
    // The power on the main screen and the change popup, with their PowerManager.
    static void BuildPowerDisplay(engine::GameObject& main, engine::GameObject& popups);
    // The experience bar and level on the main screen, with their ExpManager.
    static void BuildExpBar(engine::GameObject& main);

    static constexpr int kTabs = 6;
    static const std::array<const char*, kTabs>& TabTitles();
};
