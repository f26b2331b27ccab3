/*
 * Paints one normal relic's row. SetRelicData binds it to a table entry and fills the picture and
 * per-copy text, then calls SetRelicInfo for the parts that depend on copies owned, which can be
 * refreshed alone after a draw.
 */
#include "equipment/RelicItem.h"

#include "data/DataController.h"
#include "equipment/RelicKind.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

void RelicItem::SetRelicData(int index) {
    _index = index;
    const auto& rows = RelicSheets().nomalRelicInfo;
    if (index >= 0 && index < static_cast<int>(rows.size())) data = rows[static_cast<std::size_t>(index)];
    if (RelicImage) RelicImage->SetSprite("Relic/" + std::to_string(index));
    if (InfoText) {
        const float percent = data.growthValueRate * 100.0f;
        InfoText->SetText(FormatText(data.info, DataController::GeneralFormat(percent)) +
                          (index == 8 ? " x 보유 갯수\n(추가 능력치 제외)" : " x 보유 갯수"));
    }
    SetRelicInfo();
}

// Every full hundred copies multiplies the value by 1.2, except for relics 2 and 8, which stay
// linear. At a rate of 0.01, 250 copies give 250 there and 250 x 1.44 = 360 elsewhere, as 250 /
// 100 is integer division.
double RelicItem::ShownValue(int index, float growthValueRate, int copies) {
    float v = growthValueRate * static_cast<float>(copies) * 100.0f;
    if (index != 2 && index != 8)
        v = std::pow(1.2f, static_cast<float>(copies / 100)) * (growthValueRate * static_cast<float>(copies)) * 100.0f;
    return std::nearbyint(static_cast<double>(v) * 100.0) / 100.0;
}

void RelicItem::SetRelicInfo() {
    const auto& counts = DataController::playerData().nomalRelicCounts;
    const int c = _index >= 0 && _index < static_cast<int>(counts.size()) ? counts[static_cast<std::size_t>(_index)] : 0;
    if (TitleText)
        TitleText->SetText(data.title + "[ <color=#703BFF>" + std::to_string(c) + "</color> / " +
                           std::to_string(data.maxCount) + " ]");
    if (AbilityText)
        AbilityText->SetText(FormatText(data.info, DataController::RoundedText(ShownValue(_index, data.growthValueRate, c), 2)));
}
