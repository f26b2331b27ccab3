// GuildManager's guild board: the list fetched at most once per server-time reading.
#include "community/GuildManager.h"

#include "core/GameController.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

void Loading(bool shown) {
    if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(EnumManager::UI_Panels::LoadingPanel, shown);
}

void ShowBoard(engine::GameObject* board) {
    if (!board) return;
    board->SetActive(false);   // rebuilt on every showing
    board->SetActive(true);
}

}  // namespace

void GuildManager::OpenGuildRanking() {
    if (Locked()) return;
    const TimeManager* clock = TimeManager::Instance();
    std::optional<DateTime> now = clock ? clock->currentTime : std::nullopt;
    // Both sides are optionals, so a missing clock is also a value that can match. The first
    // opening fetches because myTime starts at -1, which equals neither a reading nor an empty
    // one. A second opening without a clock finds empty equal to empty and shows the list already
    // held.
    if (myTime == now) {
        ShowBoard(GuildRankingPanel);
        return;
    }
    WebRequestManager* web = WebRequestManager::Instance();
    if (!web) return;
    // Stamped before the reply arrives, so opening the board again under the same reading does not
    // post a second request.
    myTime = now;
    Loading(true);
    web->PostRequest(
        GameController::server_url + "guild/get_guild_ranking.php", {},
        [self = engine::Ref<GuildManager>(this)](const std::string& reply) {
            if (self) self->GetGuildRankingCallback(reply);
        },
        // A transport failure must not leave the loading panel up.
        [] { Loading(false); });
}

void GuildManager::GetGuildRankingCallback(const std::string& reply) {
    Loading(false);
    std::optional<GuildRankingListResponse> list = GuildRankingListResponse::Parse(reply);
    if (!list) {
        engine::Debug::LogWarning("guild board: the reply holds no ranking list; kept the previous one");
        myTime = DateTime{-1};   // the next opening asks again
        return;
    }
    GuildRankingList = std::move(list->rankingList);
    // Cleared first, so a player who has left the guild does not keep the row of an earlier fetch.
    MyGuildRankingData.reset();
    if (isGuildMember && MyGuild && !MyGuild->gg_name.empty()) {
        for (const GuildRankingData& row : GuildRankingList)
            if (row.gg_name == MyGuild->gg_name) {
                MyGuildRankingData = row;
                break;
            }
        // A guild the list does not contain still gets a row, with zeros and "-" as its rank.
        if (!MyGuildRankingData) MyGuildRankingData = GuildRankingData{MyGuild->gg_name, 0, 0, 0, "-"};
    }
    ShowBoard(GuildRankingPanel);
}
