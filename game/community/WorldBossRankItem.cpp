/*
 * Fills a world-boss row: the shared player part, the formatted score, and a reward worked out
 * from the rank alone.
 */
#include "community/WorldBossRankItem.h"

#include "community/RankingManager.h"
#include "data/DataController.h"
#include "startup/GemsViewer.h"

#include "engine/ui/Text.h"

std::string WorldBossRankItem::RewardText(const std::string& rank) {
    // GetRankTier gives none both for "-" and for ranks from 10000 on, so text without a rank is
    // sorted out first. Rank 12000 passes this line and gets the 4000 of the untiered.
    if (!RankingManager::ParseRank(rank)) return "-";
    std::optional<int> tier = RankingManager::GetRankTier(rank);
    if (!tier) return "X  " + GemsViewer::FormatN0(RankingManager::kUntieredWorldBossReward);
    const RankingManager* ranking = RankingManager::Instance();
    return ranking ? "X  " + GemsViewer::FormatN0(ranking->GetWorldBossRewardCount(*tier)) : "-";
}

void WorldBossRankItem::UpdateUI(const std::string& rank, const std::string& nickname, const std::string& level,
                                 BigValue score, const std::string& skin_index) {
    FillPlayer(rank, nickname, level, skin_index);
    if (TotalScoreText) TotalScoreText->text = DataController::FormatNumberTwo(score, true);
    if (RewardCountText) RewardCountText->text = RewardText(rank);
}
