#pragma once
// The skill loadout editor: places the skill chosen on a skill card into one of the four slots
// of one of the three skill presets. The preset tab shown and the chosen skill are kept on
// SkillController (selectPresetIndex, selectSkillIndex). Only Complete stores a preset; what the
// skill bar casts stays the preset the active combined preset names.

#include "skills/LoadoutEditor.h"

namespace engine {
class GameObject;
}

class SkillPresetPanel : public LoadoutEditor {
public:
    void OnClickPresetButton(int index);
    void OnClickCompleteButton();
    void OnClickResetButton();

    Slots selectSkillPreset = kEmpty;   // the working copy
    std::array<engine::GameObject*, 3> SelectPresetPanels{};

    // Stored preset p (0..2) of the record; none for another index.
    static std::vector<int>* StoredPreset(int p);

    void OnEnable() override;

protected:
    Slots& Working() override { return selectSkillPreset; }
    int Chosen() const override;
    std::string IconOf(int entry) const override { return "UI/SkillIcon/" + std::to_string(entry); }
};
