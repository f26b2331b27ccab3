/*
 * Draws the guild board from what GuildManager already holds. Becoming active clears the old rows,
 * refreshes the pinned own-guild row and restarts the list. RowCount and AddRow then supply the
 * list, both falling back to an empty result when there is no manager.
 */
#include "community/GuildRanking.h"

#include "community/GuildManager.h"
#include "community/GuildRankItem.h"

#include "engine/GameObject.h"

void GuildRanking::OnEnable() {
    ClearRows();
    const GuildManager* guild = GuildManager::Instance();
    if (myRankItem) {
        if (guild && guild->MyGuildRankingData) {
            const GuildRankingData& own = *guild->MyGuildRankingData;
            myRankItem->UpdateUI(own.rank, own.gg_name, own.gg_exp, own.score, static_cast<int>(own.reward));
        } else {
            myRankItem->Clear();
        }
    }
    currentIndex = 0;
    LoadRankList();
}

void GuildRanking::CloseButton() { gameObject().SetActive(false); }

int GuildRanking::RowCount() const {
    const GuildManager* guild = GuildManager::Instance();
    return guild ? static_cast<int>(guild->GuildRankingList.size()) : 0;
}

engine::GameObject* GuildRanking::AddRow(int index) {
    const GuildManager* guild = GuildManager::Instance();
    if (!guild) return nullptr;
    // Two row templates alternate by parity: index 0 and 2 take GuildRankItem_0, index 1 takes
    // GuildRankItem_1.
    engine::GameObject* row = SpawnRow("GuildRankItem_" + std::to_string(index % 2));
    GuildRankItem* item = row ? row->GetComponent<GuildRankItem>() : nullptr;
    if (!item) return row;
    // The index is not checked here, so the caller must keep it below RowCount().
    const GuildRankingData& data = guild->GuildRankingList[static_cast<std::size_t>(index)];
    item->UpdateUI(data.rank, data.gg_name, data.gg_exp, data.score, static_cast<int>(data.reward));
    return row;
}
