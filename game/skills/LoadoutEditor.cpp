/*
 * Keeps two sets of slots: the working copy, without the chosen entry, and fixedSkillPreset, the
 * result with it placed. Each selection starts again from the working copy, so trying several
 * slots never loses an entry.
 */
#include "skills/LoadoutEditor.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

LoadoutEditor::Slots LoadoutEditor::Without(const std::vector<int>& stored, int chosen) {
    Slots out = kEmpty;
    // Stored {3, 5, 7} with 5 chosen gives {3, -1, 7, -1}; missing slots stay empty.
    for (std::size_t j = 0; j < out.size() && j < stored.size(); ++j) out[j] = stored[j] == chosen ? -1 : stored[j];
    return out;
}

int LoadoutEditor::FirstFree(const std::vector<int>& stored, int chosen) {
    for (int j = 0; j < kSlots; ++j) {
        const int entry = static_cast<std::size_t>(j) < stored.size() ? stored[static_cast<std::size_t>(j)] : -1;
        if (entry == -1 || entry == chosen) return j;
    }
    return -1;
}

void LoadoutEditor::DrawSlot(int j, int entry) {
    engine::Image* icon = SkillImages[static_cast<std::size_t>(j)];
    if (!icon) return;
    if (entry == -1) {
        // Zero alpha hides the old icon without touching its sprite.
        icon->color = {1, 1, 1, 0};
        return;
    }
    icon->color = engine::Color::white();
    icon->SetSprite(IconOf(entry));
}

void LoadoutEditor::SetPresetInfo() {
    const Slots& working = Working();
    for (int j = 0; j < kSlots; ++j) {
        if (auto* mark = SelectButtonPanels[static_cast<std::size_t>(j)]) mark->SetActive(false);
        DrawSlot(j, working[static_cast<std::size_t>(j)]);
    }
    fixedSkillPreset = working;
}

void LoadoutEditor::SelectSkillIndex(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= kSlots) return;
    // Undoes the previous selection. From {3, -1, 7, -1} with 5 chosen, slot 2 gives {3, -1, 5,
    // -1}; slot 0 after that gives {5, -1, 7, -1}, with 7 back.
    SetPresetInfo();
    const auto j = static_cast<std::size_t>(buttonIndex);
    fixedSkillPreset[j] = Chosen();
    DrawSlot(buttonIndex, Chosen());
    if (SelectButtonPanels[j]) SelectButtonPanels[j]->SetActive(true);
}

void LoadoutEditor::Hide() { gameObject().SetActive(false); }
