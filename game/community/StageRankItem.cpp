/*
 * Turns the text fields of one player into a row of the stage board. FillPlayer handles the part
 * shared with other player rows; then the stage text gives the stage labels, and the rank text
 * gives the tier that decides both picture and bonus. Fields that give no stage or tier show "-".
 */
#include "community/StageRankItem.h"

#include "battle/MapController.h"
#include "community/RankingManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <cstddef>

namespace {

void Set(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

std::string StageRankItem::BonusText(int tier) {
    float percent = RankingManager::DefaultItemDropRate(tier) * 100.0f;
    // The manager's table wins when there is one. Tier 14 by the fixed rate is 0.02 x 15 = 0.3,
    // shown as 30%.
    if (const RankingManager* ranking = RankingManager::Instance()) percent = ranking->GetItemDropRate(tier) * 100.0f;
    // Six digits drop the single-precision noise (0.3f x 100 is 29.999998).
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(percent));
    return "경험치 획득량 증가 + " + std::string(buffer) + "%";
}

void StageRankItem::UpdateUI(const std::string& rank, const std::string& nickname, const std::string& level,
                             const std::string& stage, const std::string& skin_index) {
    FillPlayer(rank, nickname, level, skin_index);
    std::optional<long long> index = RankingManager::ParseRank(stage);
    // The upper bound keeps the cast to int in range. The index counts from 0, so 0 is shown as
    // stage 1.
    if (index && *index >= 0 && *index < 1'000'000'000) {
        Set(StageInfoText, MapController::GetStageInfo(static_cast<int>(*index)));
        Set(StageText, "( " + std::to_string(*index + 1) + " stage )");
    } else {
        Set(StageInfoText, "-");
        Set(StageText, "-");
    }

    std::optional<int> tier = RankingManager::GetRankTier(rank);
    if (TierImage) {
        // Pooled rows are reused, so the picture is switched both ways.
        TierImage->gameObject().SetActive(tier.has_value());
        if (tier && static_cast<std::size_t>(*tier) < RankImages.size())
            TierImage->SetSprite(RankImages[static_cast<std::size_t>(*tier)]);
    }
    Set(TierRewardText, tier ? BonusText(*tier) : "-");
}
