#pragma once
// Mail the server holds for each account: gifts, compensation, the welcome mail of a new account.
// Kept in SQLite beside the accounts (its own connection to the same database), with bound
// parameters only. A claim removes mail in one transaction, so two claims of one mail succeed once.

#include "server/ServerClock.h"

#include <nlohmann/json.hpp>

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

struct Mail {
    std::int64_t idx = 0;
    std::string userId;
    std::string title;
    int code = 0;                 // the game's mail item code
    std::int64_t count = 0;
    ServerClock::Time expires{};
    bool claimed = false;
};

// One mail every new account receives; it expires `days` after the account's first save.
struct WelcomeMail {
    std::string title;
    int code = 0;
    std::int64_t count = 0;
    int days = 30;
};

class MailBox {
public:
    // A claim names at most this many ids; the game never lists more than a few hundred.
    static constexpr std::size_t kMaxClaimIds = 1000;

    explicit MailBox(const std::string& dbPath);  // throws std::runtime_error
    ~MailBox();
    MailBox(const MailBox&) = delete;
    MailBox& operator=(const MailBox&) = delete;

    std::int64_t Put(const std::string& userId, const std::string& title, int code, std::int64_t count,
                     ServerClock::Time expires);
    // The account's unclaimed mail that has not expired at `now`, in idx order.
    std::vector<Mail> Open(const std::string& userId, ServerClock::Time now) const;
    // Every mail of the account, claimed and expired too (for tests and checks).
    std::vector<Mail> All(const std::string& userId) const;
    // Marks claimed those of `ids` that are the account's open mail, all in one transaction;
    // answers the ids it claimed, in the order asked.
    std::vector<std::int64_t> Claim(const std::string& userId, const std::vector<std::int64_t>& ids,
                                    ServerClock::Time now);

    // Decimal ids joined by single commas: no spaces, signs, empty entries or repeats, at most
    // kMaxClaimIds of them. Anything else is refused whole.
    static std::optional<std::vector<std::int64_t>> ParseIds(std::string_view text);
    // "29일 23시간", "5시간 10분", "3분": what is left of a mail's time, as the list shows it.
    static std::string RemainingText(ServerClock::Time now, ServerClock::Time expires);
    // The configuration's "welcome_mails"; throws std::runtime_error naming what is wrong.
    static std::vector<WelcomeMail> ParseWelcome(const nlohmann::ordered_json& list);

private:
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<StatementCache> cache_;  // behind mutex_ like the connection
};

}  // namespace gameserver
