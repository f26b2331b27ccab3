/*
 * Ranks accounts by score within a period and works out which period a time falls in. Period turns
 * a time into a text key that the caller passes to the score and ask methods, so rows of earlier
 * periods stay in place under their old key. The methods that use the database share one
 * connection and statement cache and lock the mutex themselves; it is not recursive, so none of
 * them may call another while holding it.
 */
#include "server/WorldBossScores.h"

#include "server/SqliteStatements.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace gameserver {

namespace {

using std::chrono::days;

// 1970-01-05 was a Monday: periods count from there.
constexpr ServerClock::Time kFirstMonday{days(4)};

// The column order is a contract with the SELECTs in Best and Board; the query must arrive with
// its parameters bound.
std::vector<WorldBossScore> ReadScores(Statement& query) {
    std::vector<WorldBossScore> scores;
    while (query.Step()) {
        WorldBossScore s;
        s.userId = query.Text(0);
        s.nickname = query.Text(1);
        s.mantissa = query.Real(2);
        s.exponent = query.Int(3);
        s.skin = query.Text(4);
        s.level = query.Int(5);
        s.serverTime = query.Text(6);
        scores.push_back(std::move(s));
    }
    return scores;
}

}  // namespace

WorldBossScores::WorldBossScores(const std::string& dbPath, int periodDays) : periodDays_(periodDays) {
    // Period takes a remainder by this value, so 0 must not get through.
    if (periodDays < 1) throw std::runtime_error("world boss: a period lasts at least one day");
    db_ = OpenDatabase(dbPath, "world boss",
             "CREATE TABLE IF NOT EXISTS world_boss_scores (period TEXT NOT NULL, user_id TEXT NOT NULL,"
             " nickname TEXT NOT NULL, mantissa REAL NOT NULL, exponent INTEGER NOT NULL, skin_index TEXT NOT NULL,"
             " level INTEGER NOT NULL, server_time TEXT NOT NULL, PRIMARY KEY (period, user_id));"
             "CREATE INDEX IF NOT EXISTS world_boss_by_score ON world_boss_scores (period, exponent, mantissa);"
             "CREATE TABLE IF NOT EXISTS world_boss_asks (period TEXT NOT NULL, user_id TEXT NOT NULL,"
             " PRIMARY KEY (period, user_id));"
             "CREATE TABLE IF NOT EXISTS world_boss_periods (start INTEGER NOT NULL);");
    cache_ = std::make_unique<StatementCache>(db_);
}

WorldBossScores::~WorldBossScores() {
    // Prepared statements must be finalised before the connection closes, or sqlite3_close reports
    // busy and leaves it open. The member's own destruction would come only after this body.
    cache_.reset();
    sqlite3_close(db_);
}

std::string WorldBossScores::Period(ServerClock::Time now) const {
    // Days count from the first Monday. With 7-day periods, day 10 belongs to the start 10 - 3 =
    // 7, and day -3 to -3 - 4 = -7.
    const std::int64_t day = std::chrono::floor<days>(now - kFirstMonday).count();
    // Floor division: a time before the first Monday still falls into a whole period.
    const std::int64_t first = day - ((day % periodDays_) + periodDays_) % periodDays_;
    const std::int64_t calendar = (kFirstMonday + days(first)).time_since_epoch().count();
    std::lock_guard lock(mutex_);
    // The inner MAX finds the latest manual start not after now and is NULL without one, hence
    // COALESCE; the outer MAX takes the later of that and the calendar start. A manual start on a
    // Wednesday thus holds until the next Monday of a 7-day calendar.
    Statement query(*cache_, "SELECT MAX(?2, COALESCE(MAX(start), ?2)) FROM world_boss_periods WHERE start <= ?1");
    query.Bind(1, static_cast<std::int64_t>(now.time_since_epoch().count())).Bind(2, calendar);
    const std::int64_t start = query.Step() ? query.Int(0) : calendar;
    return ServerClock::Format(ServerClock::Time(std::chrono::seconds(start)));
}

void WorldBossScores::StartPeriod(ServerClock::Time now) {
    std::lock_guard lock(mutex_);
    Statement(*cache_, "INSERT INTO world_boss_periods (start) VALUES (?1)")
        .Bind(1, static_cast<std::int64_t>(now.time_since_epoch().count()))
        .Run();
}

bool WorldBossScores::PutBest(const WorldBossScore& score, const std::string& period) {
    std::lock_guard lock(mutex_);
    // The read and the write belong to one transaction, because other connections to the database
    // lie outside the mutex.
    Transaction transaction(*cache_);
    bool higher = true;
    {
        Statement query(*cache_, "SELECT mantissa, exponent FROM world_boss_scores WHERE period = ?1 AND user_id = ?2");
        query.Bind(1, period).Bind(2, score.userId);
        if (query.Step()) {
            const double m = query.Real(0);
            const std::int64_t e = query.Int(1);
            // Relies on mantissas in [1, 10): 1.2e4 beats 9.5e3 on the exponent alone. An equal
            // score is not higher, so the earlier time stays and keeps its place in a tie.
            higher = score.exponent > e || (score.exponent == e && score.mantissa > m);
        }
    }
    if (!higher) return false;
    // The primary key makes this replace the account's row for the period, so nickname, skin and
    // level are those sent with the best score.
    Statement(*cache_,
              "INSERT OR REPLACE INTO world_boss_scores (period, user_id, nickname, mantissa, exponent, skin_index,"
              " level, server_time) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, period)
        .Bind(2, score.userId)
        .Bind(3, score.nickname)
        .BindReal(4, score.mantissa)
        .Bind(5, score.exponent)
        .Bind(6, score.skin)
        .Bind(7, score.level)
        .Bind(8, score.serverTime)
        .Run();
    transaction.Commit();
    return true;
}

std::optional<WorldBossScore> WorldBossScores::Best(const std::string& userId, const std::string& period) const {
    std::lock_guard lock(mutex_);
    Statement query(*cache_,
                    "SELECT user_id, nickname, mantissa, exponent, skin_index, level, server_time FROM world_boss_scores"
                    " WHERE period = ?1 AND user_id = ?2");
    query.Bind(1, period).Bind(2, userId);
    std::vector<WorldBossScore> found = ReadScores(query);
    if (found.empty()) return std::nullopt;
    return found.front();
}

// Counts the rows ahead and adds one, so full ties share a rank, as in 1, 2, 2, 4. Times compare
// as text and need a format that sorts by time.
std::optional<std::int64_t> WorldBossScores::Rank(const std::string& userId, const std::string& period) const {
    std::lock_guard lock(mutex_);
    // Scores compare by exponent, then mantissa: every stored mantissa lies in [1, 10).
    Statement query(*cache_,
                    "SELECT 1 + (SELECT COUNT(*) FROM world_boss_scores o WHERE o.period = me.period AND"
                    " (o.exponent > me.exponent OR (o.exponent = me.exponent AND (o.mantissa > me.mantissa"
                    " OR (o.mantissa = me.mantissa AND o.server_time < me.server_time)))))"
                    " FROM world_boss_scores me WHERE me.period = ?1 AND me.user_id = ?2");
    query.Bind(1, period).Bind(2, userId);
    if (!query.Step()) return std::nullopt;
    return query.Int(0);
}

std::vector<WorldBossScore> WorldBossScores::Board(const std::string& period, std::size_t limit) const {
    std::lock_guard lock(mutex_);
    // The order must match the comparison in Rank, or the board and the ranks disagree.
    Statement query(*cache_,
                    "SELECT user_id, nickname, mantissa, exponent, skin_index, level, server_time FROM world_boss_scores"
                    " WHERE period = ?1 ORDER BY exponent DESC, mantissa DESC, server_time ASC LIMIT ?2");
    query.Bind(1, period).Bind(2, static_cast<std::int64_t>(limit));
    return ReadScores(query);
}

bool WorldBossScores::FirstAsk(const std::string& userId, const std::string& period) {
    std::lock_guard lock(mutex_);
    Statement(*cache_, "INSERT OR IGNORE INTO world_boss_asks (period, user_id) VALUES (?1, ?2)")
        .Bind(1, period)
        .Bind(2, userId)
        .Run();
    // An ignored insert changes 0 rows, a new one 1. The mutex stays held until here, since
    // another write on this connection would overwrite the count.
    return sqlite3_changes(db_) == 1;
}

std::optional<double> WorldBossScores::ParseMantissa(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars can stop early and also reads "inf" and "nan", so the end and finiteness are
    // tested too. The range is left to the caller: "1e5" gives 100000.
    if (text.empty() || error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace gameserver
