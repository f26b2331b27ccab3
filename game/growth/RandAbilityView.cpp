/*
 * Fills one row of a totals list, taking the name from the stat table and the percentage from the
 * DataController total that belongs to the same stat.
 */
#include "growth/RandAbilityView.h"

#include "core/GameData.h"
#include "data/DataController.h"
#include "growth/RandAbility.h"

#include "engine/ui/Text.h"

void RandAbilityView::SetAbilityInfo() {
    const DataController* dc = DataController::Instance();
    const GameData::Tables* sheets = dc ? dc->sheets() : nullptr;
    const auto& rows = sheets ? sheets->randomStatInfo : GameData::tables().randomStatInfo;
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
    const auto& row = rows[static_cast<std::size_t>(index)];
    if (AbilityNameText) AbilityNameText->text = row.statName;
    double total = 0;
    if (dc) {
        // The order of this array is a contract with RandAbility::StatPosition, whose result
        // indexes it; a negative position leaves the total at 0.
        const double totals[RandAbility::kStats] = {dc->randAbility_addAtk,   dc->randAbility_addHp,
                                                    dc->randAbility_penetration, dc->randAbility_def,
                                                    dc->randAbility_extraDmg, dc->randAbility_bossDmg,
                                                    dc->randAbility_expRatio, dc->randAbility_goldRatio};
        const int p = RandAbility::StatPosition(row.stat);
        if (p >= 0) total = totals[p];
    }
    // Totals are stored as fractions, so 0.125 is passed on as 12.5 before the percent sign is
    // added.
    if (AbilityRateText) AbilityRateText->text = DataController::AbilityFormat(BigValue(total * 100), 2) + "%";
}
