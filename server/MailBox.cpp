/*
 * Stores users' mail in one SQLite table and marks it as claimed, and also checks the text and
 * configuration that feed it. The constructor opens the database and creates the table, and the
 * instance methods then run cached statements on that one connection, holding the mutex from the
 * first bind to the last row or result read. Claiming a mail only sets its flag, so the row stays
 * visible to All after Open stops returning it. The parsers and the remaining-time text touch no
 * database state and need no lock.
 */
#include "server/MailBox.h"

#include "server/SqliteStatements.h"

#include <sqlite3.h>

#include <charconv>
#include <set>
#include <stdexcept>

namespace gameserver {

namespace {

// The expires column holds this count and ReadMails reads it back as whole seconds, so the clock
// must tick in seconds.
std::int64_t Seconds(ServerClock::Time t) { return t.time_since_epoch().count(); }

// Reads columns by position, so the SELECT lists in Open and All must keep this order, from idx at
// 0 to claimed at 6.
std::vector<Mail> ReadMails(Statement& query) {
    std::vector<Mail> mails;
    while (query.Step()) {
        Mail mail;
        mail.idx = query.Int(0);
        mail.userId = query.Text(1);
        mail.title = query.Text(2);
        mail.code = static_cast<int>(query.Int(3));
        mail.count = query.Int(4);
        mail.expires = ServerClock::Time(std::chrono::seconds(query.Int(5)));
        mail.claimed = query.Int(6) != 0;
        mails.push_back(std::move(mail));
    }
    return mails;
}

}  // namespace

MailBox::MailBox(const std::string& dbPath)
    : db_(OpenDatabase(dbPath, "mail",
                       "CREATE TABLE IF NOT EXISTS mail (idx INTEGER PRIMARY KEY AUTOINCREMENT, user_id TEXT NOT NULL,"
                       " title TEXT NOT NULL, code INTEGER NOT NULL, count INTEGER NOT NULL, expires INTEGER NOT NULL,"
                       " claimed INTEGER NOT NULL DEFAULT 0);"
                       "CREATE INDEX IF NOT EXISTS mail_by_user ON mail (user_id, claimed, idx);")),
      cache_(std::make_unique<StatementCache>(db_)) {}

MailBox::~MailBox() {
    // Prepared statements must go before the connection: sqlite3_close refuses with SQLITE_BUSY
    // while some remain and leaves the database open.
    cache_.reset();
    sqlite3_close(db_);
}

std::int64_t MailBox::Put(const std::string& userId, const std::string& title, int code, std::int64_t count,
                          ServerClock::Time expires) {
    std::lock_guard lock(mutex_);
    Statement(*cache_, "INSERT INTO mail (user_id, title, code, count, expires) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, userId)
        .Bind(2, title)
        .Bind(3, std::int64_t{code})
        .Bind(4, count)
        .Bind(5, Seconds(expires))
        .Run();
    // The row id is the idx column. SQLite keeps it per connection, so it is read under the same
    // lock as the insert, or another thread's Put could replace it.
    return sqlite3_last_insert_rowid(db_);
}

// A mail whose expiry equals now is already closed; Claim applies the same strict test.
std::vector<Mail> MailBox::Open(const std::string& userId, ServerClock::Time now) const {
    std::lock_guard lock(mutex_);
    Statement query(*cache_,
                    "SELECT idx, user_id, title, code, count, expires, claimed FROM mail"
                    " WHERE user_id = ?1 AND claimed = 0 AND expires > ?2 ORDER BY idx");
    query.Bind(1, userId).Bind(2, Seconds(now));
    return ReadMails(query);
}

std::vector<Mail> MailBox::All(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    Statement query(*cache_, "SELECT idx, user_id, title, code, count, expires, claimed FROM mail WHERE user_id = ?1 ORDER BY idx");
    query.Bind(1, userId);
    return ReadMails(query);
}

std::vector<std::int64_t> MailBox::Claim(const std::string& userId, const std::vector<std::int64_t>& ids,
                                         ServerClock::Time now) {
    std::lock_guard lock(mutex_);
    std::vector<std::int64_t> claimed;
    // IMMEDIATE takes the write lock first, so no other connection can claim between test and write.
    Transaction transaction(*cache_);
    std::int64_t at = Seconds(now);
    for (std::int64_t id : ids) {
        // Test and write are one statement, so an unknown, foreign, expired or already claimed id
        // changes no row and is left out of the result. With ids 5, 5, 9 and 9 expired, the second
        // 5 finds claimed = 1 and the result is just 5.
        Statement(*cache_, "UPDATE mail SET claimed = 1 WHERE idx = ?1 AND user_id = ?2 AND claimed = 0 AND expires > ?3")
            .Bind(1, id)
            .Bind(2, userId)
            .Bind(3, at)
            .Run();
        if (sqlite3_changes(db_) == 1) claimed.push_back(id);
    }
    transaction.Commit();
    return claimed;
}

// All or nothing: one bad part rejects the whole text. Empty text, "3,,4" and "3," fail on an
// empty part, while "0" passes.
std::optional<std::vector<std::int64_t>> MailBox::ParseIds(std::string_view text) {
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find(',', pos);
        std::string_view part = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // Digits only, no leading zero (one id, one spelling), at most 18 digits.
        if (part.empty() || part.size() > 18 || (part.size() > 1 && part[0] == '0')) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        std::int64_t id = 0;
        // The result needs no check: the part is all digits, and 18 of them always fit in 64 bits.
        std::from_chars(part.data(), part.data() + part.size(), id);
        if (!seen.insert(id).second || ids.size() >= kMaxClaimIds) return std::nullopt;
        ids.push_back(id);
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return ids;
}

// Units are cut, not rounded, and only the two largest are shown: 90061 seconds is 1501 minutes,
// giving 1 day 1 hour with the last minute dropped. A past expiry gives the same text as under a
// minute.
std::string MailBox::RemainingText(ServerClock::Time now, ServerClock::Time expires) {
    auto left = std::chrono::duration_cast<std::chrono::minutes>(expires - now);
    if (left.count() < 1) return "1분 미만";
    auto days = left.count() / (24 * 60);
    auto hours = left.count() / 60 % 24;
    auto minutes = left.count() % 60;
    if (days > 0) return std::to_string(days) + "일 " + std::to_string(hours) + "시간";
    if (hours > 0) return std::to_string(hours) + "시간 " + std::to_string(minutes) + "분";
    return std::to_string(minutes) + "분";
}

std::vector<WelcomeMail> MailBox::ParseWelcome(const nlohmann::ordered_json& list) {
    // Always throws, so the code after a check can rely on it; the first bad entry rejects the
    // whole list.
    auto fail = [](const std::string& what) { throw std::runtime_error("server configuration: welcome mail " + what); };
    if (!list.is_array()) fail("list is not an array");
    std::vector<WelcomeMail> mails;
    for (const auto& entry : list) {
        if (!entry.is_object()) fail("is not an object");
        WelcomeMail mail;
        // The contains test must come first, since operator[] on a const JSON object must not be
        // given a missing key.
        if (!entry.contains("title") || !entry["title"].is_string() || entry["title"].get<std::string>().empty())
            fail("has no text \"title\"");
        mail.title = entry["title"].get<std::string>();
        if (!entry.contains("item") || !entry["item"].is_number_integer() || entry["item"].get<int>() < 0 ||
            entry["item"].get<int>() > 31)
            fail("\"" + mail.title + "\" has no item code 0-31");
        mail.code = entry["item"].get<int>();
        if (!entry.contains("item_count") || !entry["item_count"].is_number_integer() ||
            entry["item_count"].get<std::int64_t>() < 0)
            fail("\"" + mail.title + "\" has no whole item_count");
        mail.count = entry["item_count"].get<std::int64_t>();
        // Optional: without it the mail keeps the default of WelcomeMail.
        if (entry.contains("days")) {
            if (!entry["days"].is_number_integer() || entry["days"].get<int>() < 1) fail("\"" + mail.title + "\" has bad days");
            mail.days = entry["days"].get<int>();
        }
        mails.push_back(std::move(mail));
    }
    return mails;
}

}  // namespace gameserver
