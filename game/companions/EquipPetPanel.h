#pragma once
// The battle-slot panel: the four slots of `equipPets2` with the pet selected on the pet screen
// (P) put into one of them. The panel works on a copy; only confirm writes the record. The back
// key (a BackKey on the same panel) closes it without writing while none of its depth panels
// shows.

#include "engine/Component.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class EquipPetPanel : public engine::Component {
public:
    void SetPresetInfo();                  // draws the working copy; the pending result restarts from it
    void SelectSkillIndex(int buttonIndex);   // P into that slot
    void OnClickCompleteButton();
    void OnClickResetButton();

    std::array<int, 4> equipPets{-1, -1, -1, -1};          // working copy
    std::array<int, 4> fixedSkillPreset{-1, -1, -1, -1};   // pending result
    std::array<engine::Image*, 4> BackgroundImages{};
    std::array<engine::Image*, 4> PetImages{};
    std::array<std::vector<engine::GameObject*>, 4> SlotStars;   // Stars1 .. Stars4
    std::array<engine::GameObject*, 4> SelectButtonPanels{};

protected:
    void OnEnable() override;

private:
    int P() const;
    void DrawSlot(std::size_t slot, int pet);
};
