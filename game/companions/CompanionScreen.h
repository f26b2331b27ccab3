#pragma once
// Lays out the 오라 menu inside its full-screen panel: the enchant shell's tab bar, whose first
// page holds the upper tabs 오라 and 펫 over the aura screen and the pet screen; each screen has
// the detail of the selected entry with the integrated level, the option tabs (reinforce,
// compose, decompose, awakening at tab 3) with their panels, the list of 32 cells and the
// confirmation windows; the pet screen also has the battle-slot panel. The managers sit on the
// screens' own panels, so showing a screen refreshes it.
//
// Names a player (and the scripted player) finds, with the prefix "Aura" or "Pet":
// "<P>Item0".."31", "<P>WearButton", "<P>ReinforceButton", "<P>ReinforceAllButton",
// "<P>OptionTab0".."3", "<P>ComposeButton", "<P>ComposeAllButton", "<P>DecomposeButton",
// "<P>DecomposeAllButton", "<P>AdvButton" and the windows' "...Confirm" / "...Cancel"; also
// "AuraTab0" (오라), "AuraTab1" (펫), "AuraAutoWearButton", "PetWearPanelButton",
// "EquipPetPanel" with "PetSlot0".."3", "EquipPetPanelConfirm", "EquipPetPanelCancel", "PetSlotReset".

namespace engine {
class GameObject;
}

class CompanionScreen {
public:
    // Builds into the menu panel; returns the battle-slot panel (a panel that sits above the
    // menu for the back key).
    static engine::GameObject& Build(engine::GameObject& menuPanel);
};
