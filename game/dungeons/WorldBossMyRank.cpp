/*
 * Asks the server for the player's world-boss rank and writes the answer into the player record. A
 * successful reply passes from the request to Apply, which either starts a new ranking period or
 * stores the rank as text; the caller's callback then learns whether the record took it.
 */
#include "dungeons/WorldBossMyRank.h"

#include "core/GameController.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "dungeons/WorldBossManager.h"

#include "platform/HttpClient.h"

#include "engine/Log.h"

void WorldBossMyRank::Send(std::function<void(bool applied)> done) {
    platform::HttpClient::Current().Get(
        GameController::server_url + "get_dragon_my_rank.php", {{"nickname", DataController::playerData().nickname}, {"user_id", DataController::user_id()}},
        [done = std::move(done)](const platform::HttpReply& reply) {
            // The short circuit keeps the body of a failed request away from Apply, so a failure
            // leaves the record as it was and reports false.
            const bool applied = reply.ok() && Apply(reply.text());
            if (done) done(applied);
        },
        10.0);
}

bool WorldBossMyRank::Apply(const std::string& reply) {
    PlayerData& pd = DataController::playerData();
    if (reply == kReset) {
        pd.worldBossRank = "-";
        pd.bossMaxDamage = BigValue(0);
        pd.worldBossCount = kEntries;
        // Last period's best is of no use to the new ranking.
        WorldBossManager::bestUnsent = false;
        if (TimeManager* clock = TimeManager::Instance()) clock->Save("world_boss_count", true);
        return true;
    }
    // The rank stays text, so only its form is checked: "", "12a" and "-5" fail, while "120"
    // passes. Eighteen digits still fit a signed 64-bit integer.
    const bool whole = !reply.empty() && reply.size() <= 18 && reply.find_first_not_of("0123456789") == std::string::npos;
    if (reply != "-" && !whole) {
        engine::Debug::LogWarning("get_dragon_my_rank.php: not a rank: " + reply.substr(0, 40));
        return false;
    }
    pd.worldBossRank = reply;
    return true;
}
