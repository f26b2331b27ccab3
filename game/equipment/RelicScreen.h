#pragma once
// Lays out the relic screen inside the full-screen "RelicPanel": the tab bar "RelicTabs"
// ("RelicTab0" normal, "RelicTab1" advanced, "RelicTab2" hextech) over the pages under
// "RelicPanels" ("NomalRelicPage", "AdvRelicPage", "HextechRelicPage"), each page with its rows
// and its two draw buttons. The router takes the tabs and pages by those names.
//
// Names a player (and the scripted player) finds: "RelicGatchaButton", "RelicGatcha10Button",
// "AdvRelicGatchaButton", "AdvRelicGatcha10Button", "AdvReinforceButton", "AdvRelicItem0".."8",
// the hextech ones with "HextechRelic" in place of "AdvRelic" ("HextechReinforceButton"), and in
// each advanced or hextech row "ReinforceButton" and "DecomposeButton".

namespace engine {
class GameObject;
}
class RelicTabManager;

class RelicScreen {
public:
    static RelicTabManager& Build(engine::GameObject& panel);
};
