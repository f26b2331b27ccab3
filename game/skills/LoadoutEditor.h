#pragma once
// What the skill and the summon loadout editors share: four slots drawn from a working copy,
// the placing of the chosen entry into one slot (it leaves every other slot), and the result
// that Complete stores. The back key closes an editor through a BackKey on its object.

#include "engine/Component.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class LoadoutEditor : public engine::Component {
public:
    static constexpr int kSlots = 4;
    using Slots = std::array<int, kSlots>;
    static constexpr Slots kEmpty{-1, -1, -1, -1};

    // Redraws from the working copy; no slot is highlighted and the result is the working copy.
    void SetPresetInfo();
    // Puts the chosen entry into slot j of the result (replacing what j held) and highlights j.
    void SelectSkillIndex(int buttonIndex);

    Slots fixedSkillPreset = kEmpty;   // the result
    std::array<engine::Image*, kSlots> SkillImages{};
    std::array<engine::GameObject*, kSlots> SelectButtonPanels{};
    std::vector<engine::GameObject*> DepthPanels;   // what may lie above the editor

    // `stored` with every slot holding `chosen` emptied.
    static Slots Without(const std::vector<int>& stored, int chosen);
    // The first slot of `stored` that is empty or holds `chosen`; -1 when all hold others.
    static int FirstFree(const std::vector<int>& stored, int chosen);

protected:
    virtual Slots& Working() = 0;
    virtual int Chosen() const = 0;
    virtual std::string IconOf(int entry) const = 0;
    void Hide();

private:
    void DrawSlot(int j, int entry);
};
