#pragma once
// The summon loadout editor: places the summon chosen on a summon card (selectSummonIndex on
// SkillController) into one of the four summon slots. Complete stores the loadout and calls the
// summons anew.

#include "skills/LoadoutEditor.h"

class EquipSummonPanel : public LoadoutEditor {
public:
    void OnClickCompleteButton();
    void OnClickResetButton();

    Slots equipSummon = kEmpty;   // the working copy

    void OnEnable() override;

protected:
    Slots& Working() override { return equipSummon; }
    int Chosen() const override;
    std::string IconOf(int entry) const override { return "SkillIcon/Summon/" + std::to_string(entry); }
};
