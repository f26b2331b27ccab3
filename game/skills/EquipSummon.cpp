/*
 * Draws a summon card from the summon table and the player's progress, and redraws it on each
 * EquipSummonEvent while the card is enabled. The button repeats the lock test itself and does not
 * rely on what the card shows.
 */
#include "skills/EquipSummon.h"

#include "core/EventManager.h"
#include "core/GameData.h"
#include "data/DataController.h"
#include "skills/SkillController.h"
#include "skills/SkillGrowth.h"

#include "engine/GameObject.h"

#include <algorithm>

using G = SkillGrowth;

namespace {
// Null for an index outside the table; callers then leave the card as it is.
const SummonSkillInfoObj* Row(int k) {
    const auto& rows = GameData::summonSkillInfo();
    return k >= 0 && k < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(k)] : nullptr;
}
}  // namespace

void EquipSummon::OnEnable() {
    SetSummonInfo();
    EventManager::EquipSummonEvent.Add(this, &EquipSummon::SetSummonInfo);
}

// Pairs with the Add in OnEnable, so a disabled card is not called and enabling it again does not
// register it twice.
void EquipSummon::OnDisable() { EventManager::EquipSummonEvent.Remove(this, &EquipSummon::SetSummonInfo); }

void EquipSummon::SetSummonInfo() {
    const SummonSkillInfoObj* row = Row(index);
    if (!row) return;
    const PlayerData& pd = DataController::playerData();
    G::SetText(TitleText, row->skillName);
    G::SetText(InfoText, row->skillInfo3);
    for (std::size_t k = 0; k < Summons.size(); ++k) G::Show(Summons[k], static_cast<int>(k) == index);
    // The bound is exclusive: a summonSkillIndex of 3 unlocks cards 0, 1 and 2. SetEquipButton
    // must keep the same bound.
    if (index < pd.summonSkillIndex) {
        G::Show(LockPanel, false);
        G::SetSprite(EquipButtonImage, "UI/Buttons/Btn_Red");
        G::Show(EquipPanel, std::find(pd.equipSummon.begin(), pd.equipSummon.end(), index) != pd.equipSummon.end());
        return;
    }
    G::SetText(LockText, row->skillName + " 각성 시 해금");
    G::Show(LockPanel, true);
    G::Show(EquipPanel, false);
    G::SetSprite(EquipButtonImage, "UI/Buttons/Btn_Disable");
}

void EquipSummon::SetEquipButton() {
    const SummonSkillInfoObj* row = Row(index);
    if (!row) return;
    if (index >= DataController::playerData().summonSkillIndex) {
        G::Toast(row->skillName + " 각성 시 장착 가능");
        return;
    }
    // Stored before the panel is shown, because the editor reads selectSummonIndex as it is
    // enabled.
    if (auto* skills = SkillController::Instance()) skills->selectSummonIndex = index;
    G::Show(SummonPanel, true);
}
