#pragma once
// Builds the battle scene's interface: the canvas with one main root per map kind, the menu
// buttons, the full-screen menus and the smaller panels, the reward popup, the settings, the
// power-saving screen and the exit prompt, with the managers that run them.

#include <string>

namespace engine {
class World;
}

class BattleInterface {
public:
    // The pooled templates of the interface ("RewardItem", "LogText", "TouchEffect").
    static void RegisterTemplates(engine::World& world);
    // The whole interface, in the scene being built.
    static void Build();

    // Titles of the menus whose screens other parts fill in.
    static std::string TitleOf(const std::string& menu);
};
