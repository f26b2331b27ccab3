/*
 * Shows and advances a track whose exp is derived, not stored: the summon level minus the cost of
 * the steps already taken. UpdateUI redraws from the player data, and LevelUp checks that data
 * again before it raises the track and redraws.
 */
#include "skills/SummonSkillPanel.h"

#include "data/DataController.h"
#include "skills/SkillGrowth.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

using G = SkillGrowth;

void SummonSkillPanel::OnEnable() { UpdateUI(); }

// Summon levels are never spent, only offset. At track level 2 the steps cost 25 + 80 = 105, so
// summon level 120 leaves 15 of the 150 needed next.
int SummonSkillPanel::ExpAt(int at) {
    int spent = 0;
    for (int k = 0; k < at && k < static_cast<int>(exps.size()); ++k) spent += exps[static_cast<std::size_t>(k)];
    return DataController::playerData().summonSkillLevel - spent;
}

void SummonSkillPanel::UpdateUI() {
    // Clamped so that a stored level outside 0..6 cannot index past exps; 6 means the track is
    // finished.
    level = std::clamp(DataController::playerData().transcendSummonLevel, 0, static_cast<int>(exps.size()));
    exp = ExpAt(level);
    const std::string head = "소환수 각성 Lv." + std::to_string(level) + "<color=#C1B2F3><size=24>  |  EXP : ";
    if (level >= static_cast<int>(exps.size())) {
        G::SetText(TitleText, head + "MAX</size>");
        if (ExpSlider) {
            ExpSlider->SetMaxValue(1);
            ExpSlider->SetValueWithoutNotify(1);
        }
        G::SetSprite(ButtonImage, "UI/Buttons/Btn_Disable");
        return;
    }
    const int need = exps[static_cast<std::size_t>(level)];
    G::SetText(TitleText, head + std::to_string(exp) + " / " + std::to_string(need) + "</size>");
    if (ExpSlider) {
        ExpSlider->SetMaxValue(static_cast<float>(need));
        ExpSlider->SetValueWithoutNotify(static_cast<float>(exp));
    }
    G::SetSprite(ButtonImage, exp < need ? "UI/Buttons/Btn_Disable" : "UI/Buttons/Btn_Red");
}

void SummonSkillPanel::LevelUp() {
    PlayerData& pd = DataController::playerData();
    const int at = std::max(pd.transcendSummonLevel, 0);
    if (at >= static_cast<int>(exps.size())) {
        G::Toast("마지막 레벨입니다.");
        return;
    }
    if (ExpAt(at) < exps[static_cast<std::size_t>(at)]) {
        G::Toast("소환수 레벨이 부족합니다.");
        return;
    }
    // Exp beyond the step carries over, because ExpAt subtracts only the steps' cost.
    pd.transcendSummonLevel = at + 1;
    UpdateUI();
}
