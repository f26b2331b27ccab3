#pragma once
// One row of the world-boss board: rank, portrait, nickname and level, the best damage in Korean
// units and the reward of the rank's tier.

#include "community/RankingBoard.h"
#include "data/BigValue.h"

#include <string>

class WorldBossRankItem : public PlayerRankRow {
public:
    void UpdateUI(const std::string& rank, const std::string& nickname, const std::string& level, BigValue score,
                  const std::string& skin_index);
    // "X  150,000" by the rank's tier, "X  4,000" past the tiers, "-" unranked or no rank.
    static std::string RewardText(const std::string& rank);

    engine::Text *TotalScoreText = nullptr, *RewardCountText = nullptr;
};
