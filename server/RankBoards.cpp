/*
 * Renders two ranking boards as text and answers each request from a cached copy. Each board
 * passes Answer a lambda that builds its rows, which runs only when that board's list is due.
 * Calls change the cached lists without a lock, so they must not overlap.
 */
#include "server/RankBoards.h"

#include "server/Store.h"
#include "server/WorldBossScores.h"

#include <charconv>

namespace gameserver {

namespace {

// The last field of a row passes '%' in place of '@', as in "1@nick@120@skin@35%".
void Field(std::string& out, std::string_view value, char end = '@') {
    out.append(value);
    out.push_back(end);
}

}  // namespace

std::string RankBoards::Answer(List& list, std::string_view date, ServerClock::Time now,
                               const std::function<std::string()>& build) {
    // A clock set back (a test, a corrected host) rebuilds too rather than waiting for it to catch up.
    if (!list.builtAt || now - *list.builtAt >= kRebuildPeriod || now < *list.builtAt) {
        // Built before the list is touched, so a throw keeps the old list and the next call tries
        // again.
        std::string rows = build();
        // Unchanged rows keep their old time, so clients holding it still get "skip". The empty
        // test stamps a first build that has no rows.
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

std::string RankBoards::DragonBoard(std::string_view date, ServerClock::Time now, const WorldBossScores& scores) {
    return Answer(dragon_, date, now, [&scores, now] {
        std::string rows;
        std::int64_t rank = 0;
        // The period is read at build time, so a new one may show up to a minute late.
        for (const WorldBossScore& score : scores.Board(scores.Period(now), kBoardSize)) {
            // The shortest text that reads back as the same double.
            char mantissa[32];
            auto [end, ec] = std::to_chars(mantissa, mantissa + sizeof mantissa, score.mantissa);
            Field(rows, std::to_string(++rank));
            Field(rows, score.nickname);
            // If the conversion fails the field is left empty, but its '@' keeps the later columns
            // in place.
            Field(rows, std::string_view(mantissa, ec == std::errc() ? static_cast<std::size_t>(end - mantissa) : 0));
            Field(rows, std::to_string(score.exponent));
            Field(rows, score.skin);
            Field(rows, std::to_string(score.level), '%');
        }
        return rows;
    });
}

}  // namespace gameserver
