#include "community/RankingManager.h"

#include "core/GameController.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"

#include "platform/HttpClient.h"

#include <charconv>
#include <cstddef>

RankingManager::RankingManager() {
    for (int i = 0; i < kTierCount; ++i) rankItemDropRates[static_cast<std::size_t>(i)] = DefaultItemDropRate(i);
}

float RankingManager::DefaultItemDropRate(int index) {
    if (index < 0 || index >= kTierCount) return 0;
    return 0.02f * static_cast<float>(index + 1);
}

float RankingManager::GetItemDropRate(int index) const {
    if (index < 0 || index >= kTierCount) return 0;
    return rankItemDropRates[static_cast<std::size_t>(index)];
}

std::optional<int> RankingManager::GetRankTier(long long rank) {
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

std::optional<int> RankingManager::GetRankTier(std::string_view rankText) {
    // A whole number: an optional minus sign and digits, nothing else.
    const char* first = rankText.data();
    const char* last = first + rankText.size();
    std::string_view digits = rankText.substr(!rankText.empty() && rankText.front() == '-' ? 1 : 0);
    if (digits.empty()) return std::nullopt;   // "" and "-"
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    long long rank = 0;
    auto [end, ec] = std::from_chars(first, last, rank);
    if (ec == std::errc::result_out_of_range)
        return rankText.front() == '-' ? std::nullopt : GetRankTier(10000LL);   // far past the board
    if (ec != std::errc() || end != last) return std::nullopt;
    return GetRankTier(rank);
}

void RankingManager::UpdateStageRank() {
    WebRequestManager* web = WebRequestManager::Instance();
    if (!web) return;
    const PlayerData& pd = DataController::playerData();
    platform::HttpFields form{{"user_id", DataController::user_id()},
                              {"nickname", pd.nickname},
                              {"stage", std::to_string(pd.maxStageIndex)},
                              {"level", std::to_string(pd.level)},
                              {"skin_index", pd.equipCostumeName}};
    web->PostRequest(GameController::server_url + "stage_rank_up.php", std::move(form), [](const std::string&) {
        WebRequestManager* w = WebRequestManager::Instance();
        if (!w) return;
        w->GetRequest(GameController::server_url + "get_rank.php?nickname=" +
                          platform::HttpClient::Encode(DataController::playerData().nickname),
                      [](const std::string& reply) {
                          DataController::playerData().rank = reply;
                          if (DataController* dc = DataController::Instance()) {
                              dc->SetRankingExpRatio();
                              dc->SetExpRatio();
                          }
                      });
    });
}
