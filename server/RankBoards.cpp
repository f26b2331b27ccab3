#include "server/RankBoards.h"

#include "server/Store.h"

namespace gameserver {

namespace {

void Field(std::string& out, std::string_view value, char end = '@') {
    out.append(value);
    out.push_back(end);
}

}  // namespace

std::string RankBoards::Answer(List& list, std::string_view date, ServerClock::Time now,
                               const std::function<std::string()>& build) {
    // A clock set back (a test, a corrected host) rebuilds too rather than waiting for it to catch up.
    if (!list.builtAt || now - *list.builtAt >= kRebuildPeriod || now < *list.builtAt) {
        std::string rows = build();
        if (list.time.empty() || rows != list.rows) {
            list.time = ServerClock::Format(now);
            list.rows = std::move(rows);
        }
        list.builtAt = now;
    }
    if (date == list.time) return "skip";
    return list.time + "*" + list.rows;
}

std::string RankBoards::StageBoard(std::string_view date, ServerClock::Time now) {
    return Answer(stage_, date, now, [this] {
        std::string rows;
        for (const StageRankRow& row : store_.TopStageRanks(kBoardSize)) {
            Field(rows, std::to_string(row.rank));
            Field(rows, row.nickname);
            Field(rows, std::to_string(row.stage));
            Field(rows, row.skin);
            Field(rows, std::to_string(row.level), '%');
        }
        return rows;
    });
}

}  // namespace gameserver
