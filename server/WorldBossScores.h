#pragma once
// The world boss's ranking: each account's best score of a ranking period, and which accounts have
// asked for their own rank in a period (the first ask of a period is how a game learns that a new
// one has begun). A period starts every `periodDays` days from Monday 00:00 server time, or when
// StartPeriod is called, whichever is later. Kept in SQLite beside the accounts (its own
// connection to the same database), with bound parameters only.
//
//   WorldBossScores scores(path, 7);
//   const std::string period = scores.Period(clock.Now());
//   scores.PutBest({...}, period);
//   scores.Board(period, 100);          // best first

#include "server/ServerClock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace gameserver {

class StatementCache;

// One account's best of a period: mantissa x 10^exponent, 1 <= mantissa < 10.
struct WorldBossScore {
    std::string userId;
    std::string nickname;      // the account's own, as the server holds it
    double mantissa = 0;
    std::int64_t exponent = 0;
    std::string skin;          // the worn costume of the account's stored record
    std::int64_t level = 0;    // the character level of the account's stored record
    std::string serverTime;    // when this best arrived
};

class WorldBossScores {
public:
    // Far above any damage the sheets allow; a score past it is refused.
    static constexpr std::int64_t kMaxExponent = 1000;

    WorldBossScores(const std::string& dbPath, int periodDays);  // throws std::runtime_error
    ~WorldBossScores();
    WorldBossScores(const WorldBossScores&) = delete;
    WorldBossScores& operator=(const WorldBossScores&) = delete;

    // The period `now` lies in, named by its start ("yyyy-MM-dd HH:mm:ss").
    std::string Period(ServerClock::Time now) const;
    // A new period begins at `now` (tests, and an operator ending a period early).
    void StartPeriod(ServerClock::Time now);

    // Keeps the higher of the stored best and `score`; true when `score` became the best.
    bool PutBest(const WorldBossScore& score, const std::string& period);
    std::optional<WorldBossScore> Best(const std::string& userId, const std::string& period) const;
    // 1 = the highest score; ties go to whoever reached it first. None without a score.
    std::optional<std::int64_t> Rank(const std::string& userId, const std::string& period) const;
    // The period's bests, highest first, at most `limit`.
    std::vector<WorldBossScore> Board(const std::string& period, std::size_t limit) const;

    // Notes that the account asked in the period; true on its first ask there.
    bool FirstAsk(const std::string& userId, const std::string& period);

    // "1.2345", "1e5", "9.99": a plain decimal real, nothing else.
    static std::optional<double> ParseMantissa(std::string_view text);

private:
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<StatementCache> cache_;  // behind mutex_ like the connection
    int periodDays_;
};

}  // namespace gameserver
