#pragma once
// Lays out the equipment screen inside the full-screen "EquipPanel": the detail of the selected
// item, the option tabs and their panels (reinforce, compose, decompose, awakening at tab 3), the
// group and kind tabs, the grid of 44 cells, and the confirmation windows. The manager sits on
// the panel itself, so showing the panel refreshes it.
//
// Names a player (and the scripted player) finds: "EquipLeftTab0".."2", "EquipTypeTab0".."7",
// "EquipItem0".."43", "WearButton", "AutoWearButton", "ReinforceButton", "ReinforceAllButton",
// "ReinforceAllConfirm", "AdvUpButton", "ComposeButton", "ComposeAllButton", "DecomposeButton",
// "DecomposeAllButton", the panels' "...Confirm" and "...Cancel" buttons.

namespace engine {
class GameObject;
class World;
}  // namespace engine
class EquipManager;

class EquipScreen {
public:
    // The pooled "UpgradeEffect" shown over the big icon after a reinforcement.
    static void RegisterTemplates(engine::World& world);
    static EquipManager& Build(engine::GameObject& panel);
};
