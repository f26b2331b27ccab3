#pragma once
// One row of the stage board: rank, portrait, nickname and level, stage, and the tier picture with
// the experience bonus that the rank gives.

#include "community/RankingBoard.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

class StageRankItem : public PlayerRankRow {
public:
    // Every text may come from another player or the server: none is trusted as rich text.
    void UpdateUI(const std::string& rank, const std::string& nickname, const std::string& level,
                  const std::string& stage, const std::string& skin_index);
    // "경험치 획득량 증가 + 30%": the bonus of a tier in percent, shortest form.
    static std::string BonusText(int tier);

    engine::Text *StageInfoText = nullptr, *StageText = nullptr, *TierRewardText = nullptr;
    engine::Image* TierImage = nullptr;
    std::vector<std::string> RankImages;   // by tier
};
