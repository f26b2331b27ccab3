#pragma once
// The stage ranking of the battle scene. This much serves the stat model and the stage clear: the rank
// tier rule, the experience bonus of each tier and the stage rank upload.

#include "core/Singleton.h"

#include <array>
#include <optional>
#include <string_view>

class RankingManager : public Singleton<RankingManager> {
public:
    static constexpr int kTierCount = 15;

    // The experience bonus of a tier (0 the lowest, 14 the best); 0 for an index outside 0..14.
    float GetItemDropRate(int index) const;
    // The same fixed rate, for a scene without the manager (0.02 x (tier + 1)).
    static float DefaultItemDropRate(int index);

    // The tier of a rank, 14 for rank 1 down to 0 for ranks 7001 to 9999; none from 10000 on.
    // Ranks of 0 or less count as tier 11.
    static std::optional<int> GetRankTier(long long rank);
    // The tier of a rank text as the server sends it: none for "-" and for any text that is not a
    // whole number (an unranked player).
    static std::optional<int> GetRankTier(std::string_view rankText);

    // Posts the stage rank (after a frontier clear), then asks for the player's own rank.
    void UpdateStageRank();

    // 0.02 x (tier + 1), set when the manager is made.
    std::array<float, kTierCount> rankItemDropRates{};

    RankingManager();
};
