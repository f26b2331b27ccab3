/*
 * Shows the own row at once from local data and then loads the list in a coroutine. RankingBoard
 * supplies the fetch and row steps, and AddRow turns one entry of `datas` into a row.
 */
#include "community/StageRanking.h"

#include "community/StageRankItem.h"
#include "data/DataController.h"

#include "engine/GameObject.h"

#include "platform/HttpClient.h"

void StageRanking::OnEnable() {
    SetMyRankItem();
    StartCoroutine(GetRanking());
}

void StageRanking::SetMyRankItem() {
    if (!myRankItem) return;
    const PlayerData& pd = DataController::playerData();
    myRankItem->UpdateUI(pd.rank, pd.nickname, OwnLevelText(), std::to_string(pd.maxStageIndex), pd.equipCostumeName);
}

engine::Routine StageRanking::GetRanking() {
    // The rows already shown still match this reading, so there is no request.
    if (SameReading()) {
        shownRows = static_cast<int>(RankItems.size());
        co_return;
    }
    BeginFetch();
    platform::HttpFields form;
    auto reply = co_await platform::HttpClient::Current().Post(BoardUrl(kScript), form, kRequestTimeout);
    // A failed fetch changes nothing and says nothing; the next reading asks again.
    if (reply.ok()) ApplyList(reply.text());
    // Also runs after a failed request, so every BeginFetch gets its finish.
    co_await FinishFetch();
    shownRows = static_cast<int>(RankItems.size());
}

engine::GameObject* StageRanking::AddRow(int index) {
    std::vector<std::string_view> fields = Fields(datas[static_cast<std::size_t>(index)]);
    if (fields.size() < 5) return nullptr;   // a malformed row is left out
    engine::GameObject* row = SpawnRow("RankingItem_" + std::to_string(index % 2));
    StageRankItem* item = row ? row->GetComponent<StageRankItem>() : nullptr;
    if (!item) return row;
    // The server's order is rank, nickname, stage, costume, level; UpdateUI wants the level third,
    // hence field 4 before 2 and 3.
    item->UpdateUI(std::string(fields[0]), std::string(fields[1]), std::string(fields[4]), std::string(fields[2]),
                   std::string(fields[3]));
    return row;
}
