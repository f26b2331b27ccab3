/*
 * Fills the world-boss board each time it is enabled. The own row is drawn at once from the player
 * record, then a coroutine asks for the own rank and, only if that succeeds, posts for the list.
 * ApplyList takes the reply text, and AddRow turns one entry of `datas` into a row. A reading that
 * was already fetched skips both requests.
 */
#include "community/WorldBossRanking.h"

#include "community/WorldBossRankItem.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "dungeons/WorldBossMyRank.h"

#include "engine/GameObject.h"

#include "platform/HttpClient.h"

#include <charconv>
#include <cmath>
#include <memory>

void WorldBossRanking::OnEnable() {
    SetMyRankItem();
    StartCoroutine(GetMyRank());
}

void WorldBossRanking::CloseButton() { gameObject().SetActive(false); }

void WorldBossRanking::SetMyRankItem() {
    if (!myRankItem) return;
    const PlayerData& pd = DataController::playerData();
    myRankItem->UpdateUI(pd.worldBossRank, pd.nickname, OwnLevelText(), pd.bossMaxDamage, pd.equipCostumeName);
}

engine::Routine WorldBossRanking::GetMyRank() {
    if (SameReading()) {
        shownRows = static_cast<int>(RankItems.size());
        co_return;
    }
    // BeginFetch is paired with a FinishFetch on both ways out: here after a failed rank request,
    // or at the end of GetRanking.
    BeginFetch();
    // The request and its one reply handler are the world boss's, shared with its lobby: a reset
    // is applied once whichever screen asks first.
    auto answer = std::make_shared<std::optional<bool>>();
    // The reply may come after this call returns, so the handler and the wait share ownership of
    // `answer`. An empty optional means no reply yet, which keeps a failed reply (false) distinct
    // from waiting.
    WorldBossMyRank::Send([answer](bool applied) { *answer = applied; });
    auto answered = engine::Until([answer] { return answer->has_value(); });
    co_await answered;
    if (**answer) {
        SetMyRankItem();
        co_await GetRanking();
        co_return;
    }
    co_await FinishFetch();
    NotificationManager::Toast(kFailedText);
}

engine::Routine WorldBossRanking::GetRanking() {
    platform::HttpFields form;
    auto reply = co_await platform::HttpClient::Current().Post(BoardUrl(kScript), form, kRequestTimeout);
    if (reply.ok()) {
        ApplyList(reply.text());
    } else {
        NotificationManager::Toast(kFailedText);
    }
    co_await FinishFetch();
    shownRows = static_cast<int>(RankItems.size());
}

// Both texts must be consumed to their last character: "1.5" and "12" give FromParts(1.5, 12),
// while "12a" or an exponent of "3.0" gives none. from_chars also accepts "inf" and "nan", hence
// the finite test.
std::optional<BigValue> WorldBossRanking::ParseScore(std::string_view mantissa, std::string_view exponent) {
    double m = 0;
    std::int64_t e = 0;
    auto [mEnd, mError] = std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), m);
    auto [eEnd, eError] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), e);
    if (mantissa.empty() || mError != std::errc() || mEnd != mantissa.data() + mantissa.size() || !std::isfinite(m))
        return std::nullopt;
    if (exponent.empty() || eError != std::errc() || eEnd != exponent.data() + exponent.size()) return std::nullopt;
    return BigValue::FromParts(m, e);
}

engine::GameObject* WorldBossRanking::AddRow(int index) {
    std::vector<std::string_view> fields = Fields(datas[static_cast<std::size_t>(index)]);
    if (fields.size() < 6) return nullptr;   // a malformed row is left out
    // The score is parsed before spawning, so a bad number leaves no blank row behind.
    std::optional<BigValue> score = ParseScore(fields[2], fields[3]);
    if (!score) return nullptr;
    // Even indexes use WorldBossRankItem_0 and odd ones WorldBossRankItem_1, so neighbouring rows
    // alternate.
    engine::GameObject* row = SpawnRow("WorldBossRankItem_" + std::to_string(index % 2));
    WorldBossRankItem* item = row ? row->GetComponent<WorldBossRankItem>() : nullptr;
    if (!item) return row;
    item->UpdateUI(std::string(fields[0]), std::string(fields[1]), std::string(fields[5]), *score,
                   std::string(fields[4]));
    return row;
}
