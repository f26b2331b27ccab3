// Sections: schema | accounts | uploads and reports | coupons | ranking | guilds
#include "server/Store.h"

#include "server/Base64.h"
#include "server/SqliteStatements.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <stdexcept>
#include <unordered_map>
#include <string_view>

namespace gameserver {

// --- Schema -----------------------------------------------------------------------------------

Store::Store(const std::string& path) {
    // Opened without SQLite's own connection mutex, so one thread at a time may use db_. The
    // methods therefore hold mutex_ while they run statements; InsertUpload takes no lock and
    // relies on its caller's.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite can return a handle even when the open fails; it holds the message and must be
        // closed. The message is copied out before the close frees it.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("database: cannot open " + path + ": " + message);
    }
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed by hand here.
    try {
        sqlite3_busy_timeout(db_, 2000);
        CreateSchema();
        cache_ = std::make_unique<StatementCache>(db_);
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

Store::~Store() {
    // The kept statements must be finalized first: sqlite3_close refuses a connection that still
    // has prepared statements and would leave it open.
    cache_.reset();
    sqlite3_close(db_);
}

void Store::CreateSchema() {
    // The last saves a power cut may lose the game sends again.
    UseWalNormalSync(db_);
    // Runs at each open, so a statement here must suit a file that already has data. IF NOT EXISTS
    // leaves an existing table as it is: a column added to this text would reach new files only.
    // The nickname index is partial, so accounts may share the empty nickname while a filled one
    // stays unique.
    Exec(db_, R"sql(
        CREATE TABLE IF NOT EXISTS accounts (
            user_id   TEXT PRIMARY KEY,
            nickname  TEXT NOT NULL,
            inside_id TEXT NOT NULL DEFAULT '',
            banned    INTEGER NOT NULL DEFAULT 0,
            record    TEXT NOT NULL DEFAULT '',
            last_save TEXT NOT NULL DEFAULT ''
        );
        CREATE UNIQUE INDEX IF NOT EXISTS accounts_nickname ON accounts(nickname) WHERE nickname <> '';
        -- Uploads are never deleted, so plain row ids count up as AUTOINCREMENT's would, without
        -- its counter's page written again at every save (a 64 KB page in the log).
        CREATE TABLE IF NOT EXISTS uploads (
            id             INTEGER PRIMARY KEY,
            user_id        TEXT NOT NULL,
            form           TEXT NOT NULL,
            log_type       TEXT NOT NULL,
            client_version TEXT NOT NULL,
            name           TEXT NOT NULL,
            server_time    TEXT NOT NULL,
            data_size      INTEGER NOT NULL
        );
        -- No query could use it (the listing takes every row or one user's in id order), and each
        -- save wrote one of its pages.
        DROP INDEX IF EXISTS uploads_user;
        CREATE TABLE IF NOT EXISTS error_reports (
            id          INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id     TEXT NOT NULL,
            nickname    TEXT NOT NULL,
            log_data    TEXT NOT NULL,
            server_time TEXT NOT NULL
        );
        CREATE TABLE IF NOT EXISTS shop_logs (
            id           INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id      TEXT NOT NULL,
            item_idx     INTEGER NOT NULL,
            use_goods    TEXT NOT NULL,
            goods_types  TEXT NOT NULL,
            goods_counts TEXT NOT NULL,
            now_count    TEXT NOT NULL,
            limit_count  TEXT NOT NULL,
            server_time  TEXT NOT NULL
        );
        CREATE TABLE IF NOT EXISTS coupons (
            code   TEXT PRIMARY KEY,
            reward TEXT NOT NULL
        );
        CREATE TABLE IF NOT EXISTS coupon_uses (
            code        TEXT NOT NULL,
            user_id     TEXT NOT NULL,
            reward      TEXT NOT NULL,
            server_time TEXT NOT NULL,
            PRIMARY KEY (code, user_id)
        );
        CREATE TABLE IF NOT EXISTS guilds (
            gg_idx      INTEGER PRIMARY KEY AUTOINCREMENT,
            name        TEXT NOT NULL UNIQUE,
            join_type   TEXT NOT NULL,
            exp         INTEGER NOT NULL DEFAULT 0,
            limit_stage INTEGER NOT NULL,
            notice      TEXT NOT NULL,
            info        TEXT NOT NULL,
            regdate     TEXT NOT NULL,
            total_score REAL NOT NULL DEFAULT 0
        );
        -- One row per account that ever touched a guild: an account is in at most one guild.
        CREATE TABLE IF NOT EXISTS guild_users (
            gu_idx        INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id       TEXT NOT NULL UNIQUE,
            gg_idx        INTEGER NOT NULL DEFAULT 0,
            status        TEXT NOT NULL DEFAULT '',
            skin          TEXT NOT NULL DEFAULT '',
            max_stage     INTEGER NOT NULL DEFAULT 0,
            regdate       TEXT NOT NULL DEFAULT '',
            lastdate      TEXT NOT NULL DEFAULT '',
            contri        INTEGER NOT NULL DEFAULT 0,
            mission_count INTEGER NOT NULL DEFAULT 0,
            score_all     TEXT NOT NULL DEFAULT '0',
            score         TEXT NOT NULL DEFAULT '0'
        );
        CREATE INDEX IF NOT EXISTS guild_users_guild ON guild_users(gg_idx, status);
        -- What an account did in guilds on one server day: missions reported, best siege score.
        CREATE TABLE IF NOT EXISTS guild_days (
            user_id    TEXT NOT NULL,
            day        TEXT NOT NULL,
            missions   INTEGER NOT NULL DEFAULT 0,
            best_score TEXT NOT NULL DEFAULT '0',
            PRIMARY KEY (user_id, day)
        );
        CREATE TABLE IF NOT EXISTS stage_ranks (
            user_id     TEXT PRIMARY KEY,
            nickname    TEXT NOT NULL,
            stage       INTEGER NOT NULL,
            level       INTEGER NOT NULL,
            skin_index  TEXT NOT NULL,
            server_time TEXT NOT NULL
        );
        -- The board's order, so a rank is counted off an index range.
        CREATE INDEX IF NOT EXISTS stage_ranks_order ON stage_ranks(stage, level, server_time, user_id);
        CREATE INDEX IF NOT EXISTS stage_ranks_nickname ON stage_ranks(nickname);
    )sql");
}

// --- Accounts ---------------------------------------------------------------------------------

std::optional<Account> Store::FindAccount(const std::string& userId) const {
    // The lock is declared before the statement and so released after it, which means the shared
    // kept statement is reset before another thread can use it. The other methods keep the same
    // order.
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "SELECT user_id, nickname, inside_id, banned, record, last_save FROM accounts WHERE user_id = ?1");
    st.Bind(1, userId);
    if (!st.Step()) return std::nullopt;
    return Account{st.Text(0), st.Text(1), st.Text(2), st.Int(3) != 0, st.Text(4), st.Text(5)};
}

// Leaves record empty, which spares reading and copying the saved text. An Account from here must
// not go back through PutAccount, as that would store the empty record over the saved one.
std::optional<Account> Store::FindAccountHead(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "SELECT user_id, nickname, inside_id, banned, last_save FROM accounts WHERE user_id = ?1");
    st.Bind(1, userId);
    if (!st.Step()) return std::nullopt;
    return Account{st.Text(0), st.Text(1), st.Text(2), st.Int(3) != 0, "", st.Text(4)};
}

std::optional<std::string> Store::LastSave(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "SELECT last_save FROM accounts WHERE user_id = ?1");
    st.Bind(1, userId);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

// The test for a non-empty nickname does two jobs: the empty name has no owner, and SQLite can use
// the partial index accounts_nickname, whose condition the query has to repeat.
std::optional<std::string> Store::NicknameOwner(const std::string& nickname) const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "SELECT user_id FROM accounts WHERE nickname = ?1 AND nickname <> ''");
    st.Bind(1, nickname);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

// Writes the account and its upload row together, or neither. For a user id that already has a row
// it keeps inside_id and banned, so signing up again lifts no ban. A nickname held by another
// account breaks the unique index, which ON CONFLICT(user_id) does not cover: Run throws and the
// transaction rolls back.
void Store::CreateAccount(const std::string& userId, const std::string& nickname, const std::string& record,
                          const Upload& upload) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    Statement st(*cache_, R"sql(
        INSERT INTO accounts (user_id, nickname, inside_id, banned, record, last_save) VALUES (?1, ?2, '', 0, ?3, ?4)
        ON CONFLICT(user_id) DO UPDATE SET nickname = ?2, record = ?3, last_save = ?4)sql");
    st.Bind(1, userId).Bind(2, nickname).Bind(3, record).Bind(4, upload.serverTime).Run();
    InsertUpload(upload);
    tx.Commit();
}

// The record and its upload row commit together. inside_id is filled only while it is empty: a
// save with "d1" sets it, and a later save with "d2" leaves "d1" in place.
void Store::StoreRecord(const std::string& userId, const std::string& record, const std::string& bindInsideId,
                        const Upload& upload) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    Statement st(*cache_, R"sql(
        UPDATE accounts SET record = ?2, last_save = ?3,
            inside_id = CASE WHEN inside_id = '' THEN ?4 ELSE inside_id END
        WHERE user_id = ?1)sql");
    st.Bind(1, userId).Bind(2, record).Bind(3, upload.serverTime).Bind(4, bindInsideId).Run();
    InsertUpload(upload);
    tx.Commit();
}

// Replaces inside_id whatever it held, unlike StoreRecord, which fills in only an empty one.
void Store::BindDevice(const std::string& userId, const std::string& insideId) {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "UPDATE accounts SET inside_id = ?2 WHERE user_id = ?1");
    st.Bind(1, userId).Bind(2, insideId).Run();
}

// Overwrites the whole row, ban and record included, and logs no upload. One statement is atomic
// by itself, so no Transaction is needed.
void Store::PutAccount(const Account& account) {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, R"sql(
        INSERT INTO accounts (user_id, nickname, inside_id, banned, record, last_save) VALUES (?1, ?2, ?3, ?4, ?5, ?6)
        ON CONFLICT(user_id) DO UPDATE SET nickname = ?2, inside_id = ?3, banned = ?4, record = ?5, last_save = ?6)sql");
    st.Bind(1, account.userId).Bind(2, account.nickname).Bind(3, account.insideId);
    st.Bind(4, std::int64_t{account.banned}).Bind(5, account.record).Bind(6, account.lastSave).Run();
}

void Store::SetBanned(const std::string& userId, bool banned) {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "UPDATE accounts SET banned = ?2 WHERE user_id = ?1");
    st.Bind(1, userId).Bind(2, std::int64_t{banned}).Run();
}

// --- Uploads and reports ----------------------------------------------------------------------

void Store::InsertUpload(const Upload& upload) {
    // Takes neither lock nor transaction: the caller holds both, so the log row stands or falls
    // with the record it describes. The size of the data is kept here, not the data.
    Statement st(*cache_, R"sql(
        INSERT INTO uploads (user_id, form, log_type, client_version, name, server_time, data_size)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7))sql");
    st.Bind(1, upload.userId).Bind(2, upload.form).Bind(3, upload.logType).Bind(4, upload.clientVersion);
    st.Bind(5, upload.name).Bind(6, upload.serverTime).Bind(7, static_cast<std::int64_t>(upload.dataSize)).Run();
}

std::vector<Upload> Store::Uploads(const std::string* userId) const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, R"sql(
        SELECT id, user_id, form, log_type, client_version, name, server_time, data_size FROM uploads
        WHERE ?1 IS NULL OR user_id = ?1 ORDER BY id)sql");
    // Left unbound, ?1 is NULL and the first half of the WHERE lets each row through. Statement
    // clears its bindings after each use, so the user of an earlier call cannot linger here.
    if (userId) st.Bind(1, *userId);
    std::vector<Upload> uploads;
    while (st.Step()) {
        uploads.push_back(Upload{st.Int(0), st.Text(1), st.Text(2), st.Text(3), st.Text(4), st.Text(5), st.Text(6),
                                 static_cast<std::size_t>(st.Int(7))});
    }
    return uploads;
}

void Store::AddErrorReport(const ErrorReport& report, std::size_t keep) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    Statement st(*cache_, "INSERT INTO error_reports (user_id, nickname, log_data, server_time) VALUES (?1, ?2, ?3, ?4)");
    st.Bind(1, report.userId).Bind(2, report.nickname).Bind(3, report.logData).Bind(4, report.serverTime).Run();
    // Ids only grow, so the newest rows are the highest ids.
    Statement trim(*cache_, "DELETE FROM error_reports WHERE id <= (SELECT MAX(id) FROM error_reports) - ?1");
    // With keep = 1000 and a highest id of 1005, ids up to 5 go and 6 to 1005 stay. The insert and
    // the trim share a transaction, so a failed trim takes the new report back too.
    trim.Bind(1, static_cast<std::int64_t>(keep)).Run();
    tx.Commit();
}

std::vector<ErrorReport> Store::ErrorReports() const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "SELECT user_id, nickname, log_data, server_time FROM error_reports ORDER BY id");
    std::vector<ErrorReport> reports;
    while (st.Step()) reports.push_back(ErrorReport{st.Text(0), st.Text(1), st.Text(2), st.Text(3)});
    return reports;
}

std::size_t Store::ErrorReportCount() const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "SELECT COUNT(*) FROM error_reports");
    st.Step();
    return static_cast<std::size_t>(st.Int(0));
}

void Store::AddShopLog(const ShopLog& log) {
    std::lock_guard lock(mutex_);
    Statement st(*cache_,
                 "INSERT INTO shop_logs (user_id, item_idx, use_goods, goods_types, goods_counts, now_count, "
                 "limit_count, server_time) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    st.Bind(1, log.userId).Bind(2, log.itemIdx).Bind(3, log.useGoods).Bind(4, log.goodsTypes).Bind(5, log.goodsCounts);
    st.Bind(6, log.nowCount).Bind(7, log.limitCount).Bind(8, log.serverTime).Run();
}

std::vector<ShopLog> Store::ShopLogs() const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_,
                 "SELECT user_id, item_idx, use_goods, goods_types, goods_counts, now_count, limit_count, server_time "
                 "FROM shop_logs ORDER BY id");
    std::vector<ShopLog> logs;
    while (st.Step())
        logs.push_back(ShopLog{st.Text(0), st.Int(1), st.Text(2), st.Text(3), st.Text(4), st.Text(5), st.Text(6), st.Text(7)});
    return logs;
}

// --- Coupons ----------------------------------------------------------------------------------

void Store::PutCoupon(const std::string& code, const std::string& rewardJson) {
    std::lock_guard lock(mutex_);
    // Replacing a coupon's reward leaves earlier uses alone, because coupon_uses holds its own
    // copy of the reward.
    Statement st(*cache_, "INSERT INTO coupons (code, reward) VALUES (?1, ?2) ON CONFLICT(code) DO UPDATE SET reward = ?2");
    st.Bind(1, code).Bind(2, rewardJson).Run();
}

std::optional<std::string> Store::FindCoupon(const std::string& code) const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "SELECT reward FROM coupons WHERE code = ?1");
    st.Bind(1, code);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

// Answers true for an account's first use of a code only. The primary key (code, user_id) makes a
// second use a conflict, which OR IGNORE turns into no insert and a change count of 0. Testing and
// recording in one statement leaves no gap between two requests. Whether the code exists is not
// asked here; FindCoupon answers that.
bool Store::RedeemCoupon(const CouponUse& use) {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "INSERT OR IGNORE INTO coupon_uses (code, user_id, reward, server_time) VALUES (?1, ?2, ?3, ?4)");
    st.Bind(1, use.code).Bind(2, use.userId).Bind(3, use.reward).Bind(4, use.serverTime).Run();
    return sqlite3_changes(db_) == 1;
}

std::vector<CouponUse> Store::CouponUses() const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "SELECT code, user_id, reward, server_time FROM coupon_uses ORDER BY rowid");
    std::vector<CouponUse> uses;
    while (st.Step()) uses.push_back(CouponUse{st.Text(0), st.Text(1), st.Text(2), st.Text(3)});
    return uses;
}

// --- Ranking ----------------------------------------------------------------------------------

void Store::PutStageRank(const std::string& userId, const std::string& nickname, std::int64_t stage,
                         std::int64_t level, const std::string& skin, const std::string& time) {
    // Inside DO UPDATE, stage and server_time mean the row's old values, so CASE and MAX both
    // compare with the stage before this report. A row with stage 40 from 10:00 becomes 42 from
    // 11:00 when 42 is reported then; a report of 41 at 12:00 leaves both and changes only
    // nickname, level and skin.
    std::lock_guard lock(mutex_);
    // The time is kept from the first reach of the stage, so the earlier player ranks higher.
    Statement st(*cache_, R"sql(
        INSERT INTO stage_ranks (user_id, nickname, stage, level, skin_index, server_time) VALUES (?1, ?2, ?3, ?4, ?5, ?6)
        ON CONFLICT(user_id) DO UPDATE SET nickname = ?2, level = ?4, skin_index = ?5,
            server_time = CASE WHEN ?3 > stage THEN ?6 ELSE server_time END,
            stage = MAX(stage, ?3))sql");
    st.Bind(1, userId).Bind(2, nickname).Bind(3, stage).Bind(4, level).Bind(5, skin).Bind(6, time).Run();
}

// A rank is 1 plus the players ahead, counted apart for each sort key: higher stage, higher level,
// earlier time, smaller user id. With 2 players on higher stages and 1 on the same stage at a
// higher level, it is 1 + 2 + 1 = 4. The keys must match the ORDER BY of TopStageRanks, or a
// player's rank and the board would disagree.
std::optional<std::int64_t> Store::StageRank(const std::string& nickname) const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, R"sql(
        SELECT 1 + (SELECT COUNT(*) FROM stage_ranks WHERE stage > me.stage)
                 + (SELECT COUNT(*) FROM stage_ranks WHERE stage = me.stage AND level > me.level)
                 + (SELECT COUNT(*) FROM stage_ranks
                    WHERE stage = me.stage AND level = me.level AND server_time < me.server_time)
                 + (SELECT COUNT(*) FROM stage_ranks
                    WHERE stage = me.stage AND level = me.level AND server_time = me.server_time
                      AND user_id < me.user_id)
        FROM stage_ranks me WHERE me.nickname = ?1)sql");
    st.Bind(1, nickname);
    if (!st.Step()) return std::nullopt;
    return st.Int(0);
}

std::vector<StageRankRow> Store::TopStageRanks(int limit) const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, R"sql(
        SELECT nickname, stage, skin_index, level FROM stage_ranks
        ORDER BY stage DESC, level DESC, server_time ASC, user_id ASC LIMIT ?1)sql");
    st.Bind(1, static_cast<std::int64_t>(limit));
    std::vector<StageRankRow> rows;
    while (st.Step())
        rows.push_back(StageRankRow{static_cast<std::int64_t>(rows.size()) + 1, st.Text(0), st.Int(1), st.Text(2), st.Int(3)});
    return rows;
}

std::vector<GuildRankRow> Store::TopGuilds(int limit) const {
    // Applicants' scores do not count, and a guild with nothing to sum gets 0 through COALESCE
    // instead of NULL. Ties go to the higher exp, then to the lower gg_idx, so equal guilds keep a
    // steady order.
    std::lock_guard lock(mutex_);
    // Scores are kept as decimal text of any length; a real is precise enough to order guilds.
    Statement st(*cache_, R"sql(
        SELECT g.name, g.exp,
               COALESCE((SELECT SUM(CAST(u.score AS REAL)) FROM guild_users u
                         WHERE u.gg_idx = g.gg_idx AND u.status IN ('M', 'G')), 0) AS total
        FROM guilds g ORDER BY total DESC, g.exp DESC, g.gg_idx ASC LIMIT ?1)sql");
    st.Bind(1, static_cast<std::int64_t>(limit));
    std::vector<GuildRankRow> rows;
    while (st.Step())
        rows.push_back(GuildRankRow{static_cast<std::int64_t>(rows.size()) + 1, st.Text(0), st.Int(1), st.Real(2)});
    return rows;
}

// --- Guilds -----------------------------------------------------------------------------------

std::optional<std::string> Store::GuildNameOf(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    // An applicant's row already carries the guild's gg_idx, so the status test is what keeps
    // applicants from being taken for members.
    Statement st(*cache_, R"sql(
        SELECT g.name FROM guild_users u JOIN guilds g ON g.gg_idx = u.gg_idx
        WHERE u.user_id = ?1 AND u.status IN ('M', 'G'))sql");
    st.Bind(1, userId);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

namespace {

// A macro, so that a query joins it to its own ending as one string literal: StatementCache keys
// by the literal's address, so a text built at run time would not do. ReadGuild reads these
// columns by number, so the two change together. The count leaves applicants out.
#define GUILD_COLUMNS                                                                                        \
    "SELECT g.gg_idx, g.join_type, g.name,"                                                                  \
    " COALESCE((SELECT a.nickname FROM guild_users m JOIN accounts a ON a.user_id = m.user_id"               \
    "           WHERE m.gg_idx = g.gg_idx AND m.status = 'M'), ''),"                                         \
    " g.exp, g.limit_stage,"                                                                                 \
    " (SELECT COUNT(*) FROM guild_users c WHERE c.gg_idx = g.gg_idx AND c.status IN ('M', 'G')),"           \
    " g.notice, g.info, g.regdate, g.total_score FROM guilds g "

#define MEMBER_COLUMNS                                                                                       \
    "SELECT a.nickname, u.skin, u.gg_idx, u.gu_idx, u.max_stage, u.status, u.regdate, u.lastdate, u.contri," \
    " u.mission_count, u.score_all, u.score FROM guild_users u JOIN accounts a ON a.user_id = u.user_id "

GuildRow ReadGuild(const Statement& st) {
    return GuildRow{st.Int(0), st.Text(1), st.Text(2), st.Text(3), st.Int(4), st.Int(5),
                    st.Int(6), st.Text(7), st.Text(8), st.Text(9), st.Real(10)};
}

}  // namespace

namespace {

GuildMemberRow ReadMember(const Statement& st) {
    return GuildMemberRow{st.Text(0), st.Text(1), st.Int(2),  st.Int(3),  st.Int(4),  st.Text(5),
                          st.Text(6), st.Text(7), st.Int(8), st.Int(9), st.Text(10), st.Text(11)};
}

// The caller's guild standing: its guild_users row, when it has one.
struct Standing {
    std::int64_t idx = 0;
    // 0 = in no guild; the numbers given out by AUTOINCREMENT start at 1.
    std::int64_t guildIdx = 0;
    // "M" runs the guild, "G" is a joined member and "A" waits for the master's answer.
    std::string status;  // "" = no guild
};

// A banned account answers false too, so the guild methods refuse it with NoAccount.
bool AccountExists(StatementCache& cache, const std::string& userId) {
    Statement st(cache, "SELECT banned FROM accounts WHERE user_id = ?1");
    st.Bind(1, userId);
    return st.Step() && st.Int(0) == 0;
}

// nullopt means the account has no row yet; one that left a guild has a row with status "".
// Callers have to allow for both forms of having no guild.
std::optional<Standing> FindStanding(StatementCache& cache, const std::string& userId) {
    Statement st(cache, "SELECT gu_idx, gg_idx, status FROM guild_users WHERE user_id = ?1");
    st.Bind(1, userId);
    if (!st.Step()) return std::nullopt;
    return Standing{st.Int(0), st.Int(1), st.Text(2)};
}

// The target of a master's action: a row of the master's guild in `status`.
std::optional<Standing> FindTarget(StatementCache& cache, const Standing& master, std::int64_t idx, const char* status) {
    // The guild and the status are part of the search, so a number that belongs to another guild,
    // or to a row that has since changed status, finds nothing instead of being acted on.
    Statement st(cache, "SELECT gu_idx, gg_idx, status FROM guild_users WHERE gu_idx = ?1 AND gg_idx = ?2 AND status = ?3");
    st.Bind(1, idx).Bind(2, master.guildIdx).Bind(3, std::string_view(status));
    if (!st.Step()) return std::nullopt;
    return Standing{st.Int(0), st.Int(1), st.Text(2)};
}

std::int64_t MemberCount(StatementCache& cache, std::int64_t guildIdx) {
    Statement st(cache, "SELECT COUNT(*) FROM guild_users WHERE gg_idx = ?1 AND status IN ('M', 'G')");
    st.Bind(1, guildIdx);
    st.Step();
    return st.Int(0);
}

std::optional<GuildRow> FindGuild(StatementCache& cache, std::int64_t guildIdx) {
    Statement st(cache, GUILD_COLUMNS "WHERE g.gg_idx = ?1");
    st.Bind(1, guildIdx);
    if (!st.Step()) return std::nullopt;
    return ReadGuild(st);
}

// The highest stage the account's stored record reached; 0 without a readable record.
std::int64_t StoredMaxStage(StatementCache& cache, const std::string& userId) {
    Statement st(cache, "SELECT record FROM accounts WHERE user_id = ?1");
    st.Bind(1, userId);
    if (!st.Step()) return 0;
    auto bytes = Base64::Decode(st.Text(0));
    if (!bytes) return 0;
    // With exceptions switched off, text that is not JSON comes back as a discarded value, which
    // is_object below rejects, so a broken record counts as stage 0.
    auto record = nlohmann::json::parse(*bytes, nullptr, false);
    if (!record.is_object()) return 0;
    auto it = record.find("maxStageIndex");
    return it != record.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// Sets the account's guild standing, making its row on first use.
void PutStanding(StatementCache& cache, const std::string& userId, std::int64_t guildIdx, const std::string& status,
                 const std::string& skin, std::int64_t maxStage, const std::string& now) {
    // On an existing row contri, mission_count and both scores go back to 0, so nothing earned in
    // an earlier guild counts in this one. guild_days is left alone, so missions reported earlier
    // today still count against the daily limit after a change of guild.
    Statement st(cache, R"sql(
        INSERT INTO guild_users (user_id, gg_idx, status, skin, max_stage, regdate, lastdate)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6)
        ON CONFLICT(user_id) DO UPDATE SET gg_idx = ?2, status = ?3, skin = ?4, max_stage = ?5, regdate = ?6,
            lastdate = ?6, contri = 0, mission_count = 0, score_all = '0', score = '0')sql");
    st.Bind(1, userId).Bind(2, guildIdx).Bind(3, status).Bind(4, skin).Bind(5, maxStage).Bind(6, now).Run();
}

// Changes only the guild and the status. A row sent to guild 0 with "" keeps its old contri and
// scores; they count for no guild, and the next PutStanding clears them.
void SetStatus(StatementCache& cache, std::int64_t idx, std::int64_t guildIdx, const std::string& status) {
    Statement st(cache, "UPDATE guild_users SET gg_idx = ?2, status = ?3 WHERE gu_idx = ?1");
    st.Bind(1, idx).Bind(2, guildIdx).Bind(3, status).Run();
}

// The master of `guildIdx` (or of its own guild when guildIdx is 0), else why not.
GuildResult CheckMaster(StatementCache& cache, const std::string& userId, std::int64_t guildIdx, Standing& out) {
    // out is written only on Done, so callers must test the result before they use it.
    if (!AccountExists(cache, userId)) return GuildResult::NoAccount;
    auto standing = FindStanding(cache, userId);
    if (!standing || standing->status != "M" || (guildIdx != 0 && standing->guildIdx != guildIdx))
        return GuildResult::NotMaster;
    out = *standing;
    return GuildResult::Done;
}

}  // namespace

// Answers one of two views: a member gets its guild, the member list and its own row; others,
// applicants included, get guilds to join. It takes a write transaction because it stamps the
// caller's lastdate, and its lists then show one consistent state. For a missing or banned account
// it returns before Commit, which rolls back.
std::optional<GuildView> Store::ViewGuild(const std::string& userId, const std::string& now) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    if (!AccountExists(*cache_, userId)) return std::nullopt;
    GuildView view;
    auto standing = FindStanding(*cache_, userId);
    if (standing) view.status = standing->status;
    if (standing && (standing->status == "M" || standing->status == "G")) {
        Statement touch(*cache_, "UPDATE guild_users SET lastdate = ?2 WHERE gu_idx = ?1");
        touch.Bind(1, standing->idx).Bind(2, now).Run();
        view.guild = FindGuild(*cache_, standing->guildIdx);
        // A comparison is 1 or 0 in SQLite, so DESC on it puts the master first; the others follow
        // by contribution, and gu_idx settles ties.
        Statement members(*cache_, MEMBER_COLUMNS
                          "WHERE u.gg_idx = ?1 AND u.status IN ('M', 'G') ORDER BY u.status = 'M' DESC, u.contri DESC, u.gu_idx");
        members.Bind(1, standing->guildIdx);
        while (members.Step()) {
            view.members.push_back(ReadMember(members));
            if (view.members.back().idx == standing->idx) view.self = view.members.back();
        }
        if (standing->status == "M") {
            Statement waiting(*cache_, MEMBER_COLUMNS "WHERE u.gg_idx = ?1 AND u.status = 'A' ORDER BY u.gu_idx");
            waiting.Bind(1, standing->guildIdx);
            while (waiting.Step()) view.waiting.push_back(ReadMember(waiting));
        }
    } else {
        Statement offered(*cache_, GUILD_COLUMNS "ORDER BY g.exp DESC, g.gg_idx LIMIT 100");
        while (offered.Step()) view.offered.push_back(ReadGuild(offered));
    }
    tx.Commit();
    return view;
}

GuildResult Store::CreateGuild(const std::string& userId, const GuildInput& input, const std::string& now) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    if (!AccountExists(*cache_, userId)) return GuildResult::NoAccount;
    // An applicant has status "A" and is refused as well; it has to go through CancelJoin first.
    if (auto standing = FindStanding(*cache_, userId); standing && !standing->status.empty()) return GuildResult::HasGuild;
    {
        // Asked beforehand so that a taken name is a plain answer; the UNIQUE constraint alone
        // would make the insert throw. The transaction already holds the write lock, so no other
        // connection can take the name in between.
        Statement taken(*cache_, "SELECT 1 FROM guilds WHERE name = ?1");
        taken.Bind(1, input.name);
        if (taken.Step()) return GuildResult::NameTaken;
    }
    Statement insert(*cache_, R"sql(
        INSERT INTO guilds (name, join_type, limit_stage, notice, info, regdate) VALUES (?1, ?2, ?3, ?4, ?5, ?6))sql");
    insert.Bind(1, input.name).Bind(2, input.joinType).Bind(3, input.limitStage).Bind(4, input.notice);
    insert.Bind(5, input.info).Bind(6, now).Run();
    // gg_idx is the table's rowid. It must be read before PutStanding, whose insert into
    // guild_users would replace the connection's last rowid.
    std::int64_t guildIdx = sqlite3_last_insert_rowid(db_);
    PutStanding(*cache_, userId, guildIdx, "M", input.skin, StoredMaxStage(*cache_, userId), now);
    tx.Commit();
    return GuildResult::Done;
}

GuildResult Store::EditGuild(const std::string& userId, const GuildInput& input) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    Standing master;
    if (auto result = CheckMaster(*cache_, userId, 0, master); result != GuildResult::Done) return result;
    auto guild = FindGuild(*cache_, master.guildIdx);
    if (!guild) return GuildResult::NoGuild;
    // Join type "A" is the one that makes applicants wait. Switching to "D" while some still wait
    // is refused, so they have to be accepted, rejected or withdrawn first.
    if (guild->joinType == "A" && input.joinType == "D") {
        Statement waiting(*cache_, "SELECT 1 FROM guild_users WHERE gg_idx = ?1 AND status = 'A'");
        waiting.Bind(1, master.guildIdx);
        if (waiting.Step()) return GuildResult::ApplicantsWaiting;
    }
    // The name is not among the changed columns, so input.name has no effect here.
    Statement update(*cache_, "UPDATE guilds SET join_type = ?2, limit_stage = ?3, notice = ?4, info = ?5 WHERE gg_idx = ?1");
    update.Bind(1, master.guildIdx).Bind(2, input.joinType).Bind(3, input.limitStage).Bind(4, input.notice);
    update.Bind(5, input.info).Run();
    tx.Commit();
    return GuildResult::Done;
}

GuildResult Store::LeaveGuild(const std::string& userId) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    if (!AccountExists(*cache_, userId)) return GuildResult::NoAccount;
    auto standing = FindStanding(*cache_, userId);
    // Tested before the member check, so a master gets its own answer; it has to hand the guild
    // over first. An applicant is answered NotMember, as CancelJoin is its way out.
    if (standing && standing->status == "M") return GuildResult::MasterCannotLeave;
    if (!standing || standing->status != "G") return GuildResult::NotMember;
    SetStatus(*cache_, standing->idx, 0, "");
    tx.Commit();
    return GuildResult::Done;
}

GuildResult Store::JoinGuild(const std::string& userId, std::int64_t guildIdx, const std::string& skin,
                             const std::string& now) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    if (!AccountExists(*cache_, userId)) return GuildResult::NoAccount;
    if (auto standing = FindStanding(*cache_, userId); standing && !standing->status.empty()) return GuildResult::HasGuild;
    auto guild = FindGuild(*cache_, guildIdx);
    if (!guild) return GuildResult::NoGuild;
    // The stage is read from the stored record, not taken from the caller. A guild with limitStage
    // 100 refuses an account whose record says 80, and one without a readable record counts as 0.
    std::int64_t maxStage = StoredMaxStage(*cache_, userId);
    if (maxStage < guild->limitStage) return GuildResult::Condition;
    // Only "A" asks for the master's approval; other join types let the account in at once.
    bool free = guild->joinType != "A";
    // An application takes no place, so a full guild still takes applicants; AcceptApplicant
    // checks the capacity when the place is given.
    if (free && guild->memberCount >= kGuildCapacity) return GuildResult::Full;
    PutStanding(*cache_, userId, guildIdx, free ? "G" : "A", skin, maxStage, now);
    tx.Commit();
    return GuildResult::Done;
}

GuildResult Store::CancelJoin(const std::string& userId) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    if (!AccountExists(*cache_, userId)) return GuildResult::NoAccount;
    auto standing = FindStanding(*cache_, userId);
    // Limited to "A", so a member or master cannot leave by this way, past the checks in
    // LeaveGuild.
    if (!standing || standing->status != "A") return GuildResult::NotApplicant;
    SetStatus(*cache_, standing->idx, 0, "");
    tx.Commit();
    return GuildResult::Done;
}

// The status "G" limits a ban to joined members: applicants go through RejectApplicant, and the
// master's own row, being "M", cannot be the target.
GuildResult Store::BanMember(const std::string& userId, std::int64_t guildIdx, std::int64_t targetIdx) {
    return RemoveByMaster(userId, guildIdx, targetIdx, "G");
}

// A ban or a rejection: the master of `guildIdx` sends a row of its guild in `status` away.
GuildResult Store::RemoveByMaster(const std::string& userId, std::int64_t guildIdx, std::int64_t targetIdx,
                                  const char* status) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    Standing master;
    if (auto result = CheckMaster(*cache_, userId, guildIdx, master); result != GuildResult::Done) return result;
    // A target that has left or been dealt with meanwhile is no longer found, so a repeated
    // request is answered NotTarget and changes nothing.
    auto target = FindTarget(*cache_, master, targetIdx, status);
    if (!target) return GuildResult::NotTarget;
    SetStatus(*cache_, target->idx, 0, "");
    tx.Commit();
    return GuildResult::Done;
}

GuildResult Store::HandOverMaster(const std::string& userId, std::int64_t guildIdx, std::int64_t targetIdx) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    Standing master;
    if (auto result = CheckMaster(*cache_, userId, guildIdx, master); result != GuildResult::Done) return result;
    auto target = FindTarget(*cache_, master, targetIdx, "G");
    if (!target) return GuildResult::NotTarget;
    // Both rows change in one transaction: if the second update fails, the first is rolled back
    // and the guild keeps its master. The old master stays on as a member.
    SetStatus(*cache_, target->idx, master.guildIdx, "M");
    SetStatus(*cache_, master.idx, master.guildIdx, "G");
    tx.Commit();
    return GuildResult::Done;
}

GuildResult Store::AcceptApplicant(const std::string& userId, std::int64_t targetIdx, const std::string& now) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    Standing master;
    if (auto result = CheckMaster(*cache_, userId, 0, master); result != GuildResult::Done) return result;
    auto target = FindTarget(*cache_, master, targetIdx, "A");
    if (!target) return GuildResult::NotTarget;
    // Counted in the same write transaction as the update below, so two accepts cannot both take
    // the last place. On Full the applicant stays waiting.
    if (MemberCount(*cache_, master.guildIdx) >= kGuildCapacity) return GuildResult::Full;
    // regdate becomes the time of joining instead of the time of applying. The skin and max_stage
    // stored with the application stay.
    Statement st(*cache_, "UPDATE guild_users SET status = 'G', regdate = ?2, lastdate = ?2 WHERE gu_idx = ?1");
    st.Bind(1, target->idx).Bind(2, now).Run();
    tx.Commit();
    return GuildResult::Done;
}

GuildResult Store::RejectApplicant(const std::string& userId, std::int64_t guildIdx, std::int64_t targetIdx) {
    return RemoveByMaster(userId, guildIdx, targetIdx, "A");
}

GuildResult Store::ChangeGuildSkin(const std::string& userId, const std::string& skin) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    if (!AccountExists(*cache_, userId)) return GuildResult::NoAccount;
    auto standing = FindStanding(*cache_, userId);
    // Only an empty status is refused, so an applicant may change its skin too.
    if (!standing || standing->status.empty()) return GuildResult::NotMember;
    Statement st(*cache_, "UPDATE guild_users SET skin = ?2 WHERE gu_idx = ?1");
    st.Bind(1, standing->idx).Bind(2, skin).Run();
    tx.Commit();
    return GuildResult::Done;
}

namespace {

bool IsMember(const std::optional<Standing>& standing) {
    return standing && (standing->status == "M" || standing->status == "G");
}

// Plain decimal digits without leading zeros (or "0"), of any length.
std::string AddDigits(const std::string& a, const std::string& b) {
    // Adds as on paper, from the last digit, and builds the sum backwards. For "95" + "7", 5 + 7
    // writes 2 and carries 1, 9 + 1 writes 0 and carries 1, and the carry alone writes 1: "201",
    // reversed to "102". Working on text lets a score be longer than a 64-bit number holds.
    std::string sum;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        int digit = carry;
        if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
        if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
        sum.push_back(static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// Without leading zeros a longer number is larger, so "99" is below "100" although '9' sorts after
// '1'; at equal length text order is number order. Equal numbers give false.
bool DigitsBelow(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Makes sure the day's row exists, as the plain UPDATEs that follow would otherwise change
// nothing. An existing row keeps its counts.
void EnsureDay(StatementCache& cache, const std::string& userId, const std::string& day) {
    Statement st(cache, "INSERT INTO guild_days (user_id, day) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
    st.Bind(1, userId).Bind(2, day).Run();
}

}  // namespace

// Counts the missions against the account's day and credits the same contribution to the member
// and to the guild, in one transaction, so a failure cannot leave one credited without the other.
// The guild's exp stays when the member leaves later.
GuildResult Store::ReportGuildMissions(const std::string& userId, std::int64_t missions, const std::string& day) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    if (!AccountExists(*cache_, userId)) return GuildResult::NoAccount;
    auto standing = FindStanding(*cache_, userId);
    if (!IsMember(standing)) return GuildResult::NotMember;
    EnsureDay(*cache_, userId, day);
    Statement today(*cache_, "SELECT missions FROM guild_days WHERE user_id = ?1 AND day = ?2");
    today.Bind(1, userId).Bind(2, day);
    std::int64_t done = today.Step() ? today.Int(0) : 0;
    // A report is taken whole or refused whole: with one mission left today, a report of 2 credits
    // neither. A count below 1 gets the same answer, so a negative one cannot lower the totals.
    // Returning here also rolls back a day row made above.
    if (missions < 1 || done + missions > kGuildMissionsPerDay) return GuildResult::DailyLimit;
    const std::int64_t contri = kGuildMissionContri * missions;
    Statement(*cache_, "UPDATE guild_days SET missions = missions + ?3 WHERE user_id = ?1 AND day = ?2")
        .Bind(1, userId)
        .Bind(2, day)
        .Bind(3, missions)
        .Run();
    Statement(*cache_, "UPDATE guild_users SET contri = contri + ?2, mission_count = mission_count + ?3 WHERE gu_idx = ?1")
        .Bind(1, standing->idx)
        .Bind(2, contri)
        .Bind(3, missions)
        .Run();
    Statement(*cache_, "UPDATE guilds SET exp = exp + ?2 WHERE gg_idx = ?1").Bind(1, standing->guildIdx).Bind(2, contri).Run();
    tx.Commit();
    return GuildResult::Done;
}

GuildResult Store::CheckGuildMember(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    if (!AccountExists(*cache_, userId)) return GuildResult::NoAccount;
    return IsMember(FindStanding(*cache_, userId)) ? GuildResult::Done : GuildResult::NotMember;
}

// score must be plain digits without leading zeros, as DigitsBelow and AddDigits work on the text.
// best is set only once the caller's membership and row number have passed.
GuildResult Store::PostSiegeScore(const std::string& userId, std::int64_t memberIdx, const std::string& score,
                                  const std::string& day, std::string& best) {
    std::lock_guard lock(mutex_);
    Transaction tx(*cache_);
    if (!AccountExists(*cache_, userId)) return GuildResult::NoAccount;
    auto standing = FindStanding(*cache_, userId);
    if (!IsMember(standing)) return GuildResult::NotMember;
    // The score goes to the caller's own row only, whatever index it names.
    if (standing->idx != memberIdx) return GuildResult::NotTarget;
    EnsureDay(*cache_, userId, day);
    Statement today(*cache_, "SELECT best_score FROM guild_days WHERE user_id = ?1 AND day = ?2");
    today.Bind(1, userId).Bind(2, day);
    // A new day's row starts at '0', so the first score of a day becomes the best even when
    // yesterday's was higher.
    best = today.Step() ? today.Text(0) : "0";
    if (DigitsBelow(best, score)) best = score;
    Statement total(*cache_, "SELECT score_all FROM guild_users WHERE gu_idx = ?1");
    total.Bind(1, standing->idx);
    // The total takes each posted score, not just a new best. With best "950" and total "3000", a
    // post of "1200" gives best "1200" and total "4200"; a further "800" leaves the best and makes
    // the total "5000".
    std::string all = AddDigits(total.Step() ? total.Text(0) : "0", score);
    Statement(*cache_, "UPDATE guild_days SET best_score = ?3 WHERE user_id = ?1 AND day = ?2")
        .Bind(1, userId)
        .Bind(2, day)
        .Bind(3, best)
        .Run();
    // score holds the best of the day last posted, and TopGuilds sums it over the guild's members.
    Statement(*cache_, "UPDATE guild_users SET score = ?2, score_all = ?3 WHERE gu_idx = ?1")
        .Bind(1, standing->idx)
        .Bind(2, best)
        .Bind(3, all)
        .Run();
    tx.Commit();
    return GuildResult::Done;
}

#undef GUILD_COLUMNS
#undef MEMBER_COLUMNS

}  // namespace gameserver
