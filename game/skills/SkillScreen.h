#pragma once
// The skill screen (the "Skill" menu), built in code: two tabs under "SkillTabs", whose
// TabManager the router opens for "skill,0" and "skill,1". Tab 0 holds the fourteen skill cards
// ("ActiveSkillCard0".."13") and, behind the "각성" switch, the fourteen transcend cards; tab 1
// the summon growth view, the six-step track and the fourteen summon cards. The two loadout
// editors and the awakening popups lie over the screen. Widgets are named after the classes
// and fields that run them.

#include <vector>

namespace engine {
class GameObject;
}

class SkillScreen {
public:
    static void Build(engine::GameObject& skillPanel);
    // The back key of the two editors, under the panels that may lie above them; the screen's
    // own back key then waits while an editor is open.
    static void SetBackKeys(engine::GameObject& skillPanel, const std::vector<engine::GameObject*>& above);

    static constexpr const char* kTabs = "SkillTabs";
};
