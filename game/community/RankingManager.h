#pragma once
// The stage ranking of the battle scene: the own rank, polled every 5 s of game time and after
// each frontier clear, shown on the main screen and the stat panel, and the experience bonus it
// gives; the rank tier rule and the reward tables the ranking boards show.

#include "core/Singleton.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

class RankingManager : public Singleton<RankingManager> {
public:
    static constexpr int kTierCount = 15;
    static constexpr float kPollPeriod = 5.0f;             // game time
    // What the world-boss board shows for a rank past the tiers.
    static constexpr int kUntieredWorldBossReward = 4000;

    // The experience bonus of a tier (0 the lowest, 14 the best); 0 for an index outside 0..14.
    float GetItemDropRate(int index) const;
    // The same fixed rate, for a scene without the manager (0.02 x (tier + 1)).
    static float DefaultItemDropRate(int index);
    // The world-boss reward of a tier; the guild reward of a guild board band. 0 outside the tables.
    float GetWorldBossRewardCount(int tier) const;
    float GetGuildRankRewardCount(int index) const;

    // A rank as the server sends it: a whole number (past the 64-bit range it counts as the
    // largest); none for "-" and for any other text.
    static std::optional<long long> ParseRank(std::string_view rankText);
    // What may be stored as the own rank: "-" or a whole number.
    static bool IsRankText(std::string_view rankText);
    // The tier of a rank, 14 for rank 1 down to 0 for ranks 7001 to 9999; none from 10000 on.
    // Ranks of 0 or less count as tier 11.
    static std::optional<int> GetRankTier(long long rank);
    static std::optional<int> GetRankTier(std::string_view rankText);

    // After a frontier clear: the upload and the own-rank request, sent together.
    void UpdateStageRank();
    void UpdateStageRankCor();
    void UpdateStageRankCallback(const std::string& reply);
    void GetMyRank();
    void GetMyRankCallback(const std::string& reply);
    void SetRankText();

    std::array<float, kTierCount> rankItemDropRates{};
    std::array<int, kTierCount> worldBossRewards{22500, 25000, 27500, 30000, 32500, 35000,  40000, 45000,
                                                  50000, 55000, 60000, 75000, 100000, 125000, 150000};
    std::array<int, 11> guildRankRewards{150000, 125000, 100000, 75000, 60000, 50000,
                                         45000,  40000,  35000,  30000, 25000};
    engine::Text* MyRankingText = nullptr;     // main screen
    engine::Text* StatRankingText = nullptr;   // stat panel
    // A frontier upload that has not reached the server; the next poll sends it again first.
    bool isStageRankUnsent = false;

    RankingManager();

    void Start() override;
};
