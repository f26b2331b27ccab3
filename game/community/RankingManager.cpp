/*
 * Keeps the player's own rank current and turns ranks into tiers and rewards. A repeating poll
 * asks the server for the rank, first resending a stage upload that failed; UpdateStageRank does
 * both at once. A valid reply is stored as text in the player data, after which the experience
 * ratios and labels are refreshed. Ranks stay text because "-" stands for having none, and
 * ParseRank is the one place that turns them into numbers.
 */
#include "community/RankingManager.h"

#include "core/GameController.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"

#include "engine/Log.h"
#include "engine/ui/Text.h"

#include "platform/HttpClient.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <memory>

RankingManager::RankingManager() {
    for (int i = 0; i < kTierCount; ++i) rankItemDropRates[static_cast<std::size_t>(i)] = DefaultItemDropRate(i);
}

void RankingManager::Start() {
    SetRankText();
    // The first request goes out after one period, so until then the labels show the stored rank.
    InvokeRepeating("GetMyRank", kPollPeriod, kPollPeriod, [this] { GetMyRank(); });
}

// ---- tables -------------------------------------------------------------------------------------

float RankingManager::DefaultItemDropRate(int index) {
    // The rate grows by 0.02 per tier: index 0 gives 0.02 and index 4 gives 0.10.
    if (index < 0 || index >= kTierCount) return 0;
    return 0.02f * static_cast<float>(index + 1);
}

// Reads the stored table, which may differ from the defaults once changed. As in the two lookups
// below, an index outside the table yields 0.
float RankingManager::GetItemDropRate(int index) const {
    if (index < 0 || index >= kTierCount) return 0;
    return rankItemDropRates[static_cast<std::size_t>(index)];
}

float RankingManager::GetWorldBossRewardCount(int tier) const {
    if (tier < 0 || tier >= kTierCount) return 0;
    return static_cast<float>(worldBossRewards[static_cast<std::size_t>(tier)]);
}

float RankingManager::GetGuildRankRewardCount(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= guildRankRewards.size()) return 0;
    return static_cast<float>(guildRankRewards[static_cast<std::size_t>(index)]);
}

// ---- the rank tier ------------------------------------------------------------------------------

std::optional<long long> RankingManager::ParseRank(std::string_view rankText) {
    // A whole number: an optional minus sign and digits, nothing else.
    const bool negative = !rankText.empty() && rankText.front() == '-';
    std::string_view digits = rankText.substr(negative ? 1 : 0);
    if (digits.empty()) return std::nullopt;   // "" and "-"
    // Checked by hand so that "+5", " 5" and "5.0" are refused as a whole.
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    long long rank = 0;
    auto [end, ec] = std::from_chars(rankText.data(), rankText.data() + rankText.size(), rank);
    // The text is known to be digits here, so a number too long for long long is still a number.
    // It is pinned to the nearest limit, and a huge positive one then gets no tier.
    if (ec == std::errc::result_out_of_range)
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    if (ec != std::errc() || end != rankText.data() + rankText.size()) return std::nullopt;
    return rank;
}

bool RankingManager::IsRankText(std::string_view rankText) {
    return rankText == "-" || ParseRank(rankText).has_value();
}

std::optional<int> RankingManager::GetRankTier(long long rank) {
    // Tests run from the best rank down and the first match wins, so their order matters. Rank 70
    // gives tier 9, rank 71 tier 8, and rank 10000 none.
    if (rank == 1) return 14;
    if (rank == 2) return 13;
    if (rank == 3) return 12;
    if (rank <= 10) return 11;             // 4 to 10, and 0 or less
    if (rank <= 30) return 10;
    if (rank <= 70) return 9;
    if (rank <= 100) return 8;
    if (rank <= 200) return 7;
    if (rank <= 400) return 6;
    if (rank <= 700) return 5;
    if (rank <= 1000) return 4;
    if (rank <= 2000) return 3;
    if (rank <= 4000) return 2;
    if (rank <= 7000) return 1;
    if (rank <= 9999) return 0;
    return std::nullopt;
}

// Refuses the pinned minimum, which would otherwise pass the "10 or less" test and earn tier 11.
// "-" gives no tier either.
std::optional<int> RankingManager::GetRankTier(std::string_view rankText) {
    std::optional<long long> rank = ParseRank(rankText);
    // Far below the board is no rank a player holds.
    if (!rank || *rank == std::numeric_limits<long long>::min()) return std::nullopt;
    return GetRankTier(*rank);
}

// ---- the own rank -------------------------------------------------------------------------------

void RankingManager::UpdateStageRank() {
    // The upload goes first and clears the unsent mark, so GetMyRank does not normally send it a
    // second time.
    UpdateStageRankCor();
    GetMyRank();
}

void RankingManager::UpdateStageRankCor() {
    WebRequestManager* web = WebRequestManager::Instance();
    if (!web) return;
    const PlayerData& pd = DataController::playerData();
    platform::HttpFields form{{"user_id", DataController::user_id()},
                              {"nickname", pd.nickname},
                              {"stage", std::to_string(pd.maxStageIndex)},
                              {"level", std::to_string(pd.level)},
                              {"skin_index", pd.equipCostumeName}};
    // A failed or dropped upload is marked unsent; the next poll sends it again.
    isStageRankUnsent = false;
    // Shared by both callbacks, which outlive this call. It lets the last one tell an upload that
    // got its reply from one that did not.
    auto answered = std::make_shared<bool>(false);
    // The answer may come after the manager is gone, so the callbacks test this reference before
    // using it.
    engine::Ref<RankingManager> self(this);
    web->PostRequest(
        GameController::server_url + "stage_rank_up.php", std::move(form),
        [self, answered](const std::string& reply) {
            *answered = true;
            if (self) self->UpdateStageRankCallback(reply);
        },
        [self, answered] {
            if (self && !*answered) self->isStageRankUnsent = true;
        });
}

void RankingManager::UpdateStageRankCallback(const std::string&) {}   // the reply says nothing the game uses

void RankingManager::GetMyRank() {
    WebRequestManager* web = WebRequestManager::Instance();
    if (!web) return;
    // While disconnected the mark stays set, leaving the upload to a later poll.
    if (isStageRankUnsent && !web->isDisconnect) UpdateStageRankCor();
    // The nickname is encoded because characters such as "&" or a space would break the query.
    web->GetRequest(GameController::server_url + "get_rank.php?nickname=" +
                        platform::HttpClient::Encode(DataController::playerData().nickname),
                    [self = engine::Ref<RankingManager>(this)](const std::string& reply) {
                        if (self) self->GetMyRankCallback(reply);
                    });
}

void RankingManager::GetMyRankCallback(const std::string& reply) {
    // An error page or an empty reply must not overwrite the stored rank, which is shown to the
    // player as it stands.
    if (!IsRankText(reply)) {
        engine::Debug::LogWarning("own rank: the reply is neither \"-\" nor a whole number; kept the previous rank");
        return;
    }
    // Stored before the refresh, since SetRankText reads it back from the player data.
    DataController::playerData().rank = reply;
    if (DataController* dc = DataController::Instance()) {
        dc->SetRankingExpRatio();
        dc->SetExpRatio();
    }
    SetRankText();
}

void RankingManager::SetRankText() {
    const std::string& rank = DataController::playerData().rank;
    // Rank "12" reads "랭킹 12위", while "-" is shown bare.
    std::string text = rank != "-" ? "랭킹 " + rank + "위" : "-";
    if (MyRankingText) MyRankingText->text = text;
    if (StatRankingText) StatRankingText->text = text;
}
