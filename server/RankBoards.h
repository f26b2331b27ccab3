#pragma once
// The ranking boards' lists. Each list is rebuilt at most once a minute, and its list time (the
// server time of the build that last changed it) is what the game sends back as `date`: the same
// time answers "skip", so an unchanged board costs one short reply.
//
// Reply: "skip", or the list time, '*', then one row per ranked entry, each ended by '%', its
// fields joined by '@'.

#include "server/ServerClock.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

class Store;
class WorldBossScores;

class RankBoards {
public:
    static constexpr int kBoardSize = 100;
    static constexpr std::chrono::seconds kRebuildPeriod{60};

    explicit RankBoards(Store& store) : store_(store) {}

    // "get_stage_rank.php": rank@nickname@stage@skin@level, best first.
    std::string StageBoard(std::string_view date, ServerClock::Time now);
    // "get_dragon_rank.php": rank@nickname@mantissa@exponent@skin@level of the current period.
    std::string DragonBoard(std::string_view date, ServerClock::Time now, const WorldBossScores& scores);

private:
    struct List {
        std::string time;
        std::string rows;
        std::optional<ServerClock::Time> builtAt;
    };
    static std::string Answer(List& list, std::string_view date, ServerClock::Time now,
                              const std::function<std::string()>& build);

    Store& store_;
    List stage_;
    List dragon_;
};

}  // namespace gameserver
