#pragma once
// One row of the guild board: rank, level badge and level, name, score and the reward of the
// rank's band.

#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

class GuildRankItem : public engine::Component {
public:
    // `reward` is what the server carries; the row shows the reward of the rank's band.
    void UpdateUI(const std::string& rank, const std::string& guildName, std::int64_t exp, double score, int reward);
    // The pinned row of a player without a guild: nothing to show.
    void Clear();
    void PushItem();
    // The reward table's index for a rank: 1 -> 0, ..., 51 and above -> 10; 0 or below -> 3.
    static int RewardBand(long long rank);

    engine::Text *RankText = nullptr, *LevelText = nullptr, *GuildName = nullptr, *TotalScoreText = nullptr,
                 *RewardCountText = nullptr;
    engine::Image* SkinImage = nullptr;
};
