// Sections: statement helpers | schema | accounts | uploads and reports | coupons | ranking
#include "server/Store.h"

#include <sqlite3.h>

#include <stdexcept>
#include <unordered_map>
#include <string_view>

namespace gameserver {

// --- Statement helpers ------------------------------------------------------------------------

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw std::runtime_error("database: " + std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

// Every statement is prepared once and kept: a save runs the same few statements again and
// again, and preparing them cost more than running them.
class StatementCache {
public:
    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache() {
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    }
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    sqlite3* db() const { return db_; }
    // Keyed by the text's address: every statement is a literal of this file.
    sqlite3_stmt* Get(const char* sql) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) Fail(db_, "prepare");
        statements_.emplace(sql, stmt);
        return stmt;
    }

private:
    sqlite3* db_;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

namespace {

// One use of a kept statement; it is reset and its values cleared when the use ends.
class Statement {
public:
    Statement(StatementCache& cache, const char* sql) : db_(cache.db()), stmt_(cache.Get(sql)) {}
    ~Statement() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text) {
        // Bound without a copy: the text outlives the statement's use.
        if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) != SQLITE_OK)
            Fail(db_, "bind");
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
        return *this;
    }
    // true = a row is ready, false = done.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(db_, "step");
    }
    void Run() {
        while (Step()) {
        }
    }
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error(std::string("database: ") + message);
    }
}

// Rolls back unless committed, so a failed step leaves nothing half-written.
class Transaction {
public:
    explicit Transaction(StatementCache& cache) : cache_(cache) { Statement(cache_, "BEGIN IMMEDIATE").Run(); }
    ~Transaction() {
        if (done_) return;
        try {
            Statement(cache_, "ROLLBACK").Run();
        } catch (const std::exception&) {
            // Nothing to roll back: the failed step ended the transaction itself.
        }
    }
    void Commit() {
        Statement(cache_, "COMMIT").Run();
        done_ = true;
    }

private:
    StatementCache& cache_;
    bool done_ = false;
};

}  // namespace

// --- Schema -----------------------------------------------------------------------------------

Store::Store(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("database: cannot open " + path + ": " + message);
    }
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
    cache_.reset();
    sqlite3_close(db_);
}

void Store::CreateSchema() {
    if (sqlite3_db_readonly(db_, "main") == 0 && std::string_view(sqlite3_db_filename(db_, "main")) != "")
    {
        // WAL with NORMAL sync: a crash of the process loses nothing committed; only a power cut
        // can lose the last saves, which the game sends again.
        Exec(db_, "PRAGMA journal_mode=WAL");
        Exec(db_, "PRAGMA synchronous=NORMAL");
    }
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
        CREATE TABLE IF NOT EXISTS uploads (
            id             INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id        TEXT NOT NULL,
            form           TEXT NOT NULL,
            log_type       TEXT NOT NULL,
            client_version TEXT NOT NULL,
            name           TEXT NOT NULL,
            server_time    TEXT NOT NULL,
            data_size      INTEGER NOT NULL
        );
        CREATE INDEX IF NOT EXISTS uploads_user ON uploads(user_id);
        CREATE TABLE IF NOT EXISTS error_reports (
            id          INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id     TEXT NOT NULL,
            nickname    TEXT NOT NULL,
            log_data    TEXT NOT NULL,
            server_time TEXT NOT NULL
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
        CREATE TABLE IF NOT EXISTS stage_ranks (
            user_id     TEXT PRIMARY KEY,
            nickname    TEXT NOT NULL,
            stage       INTEGER NOT NULL,
            level       INTEGER NOT NULL,
            skin_index  TEXT NOT NULL,
            server_time TEXT NOT NULL
        );
    )sql");
}

// --- Accounts ---------------------------------------------------------------------------------

std::optional<Account> Store::FindAccount(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "SELECT user_id, nickname, inside_id, banned, record, last_save FROM accounts WHERE user_id = ?1");
    st.Bind(1, userId);
    if (!st.Step()) return std::nullopt;
    return Account{st.Text(0), st.Text(1), st.Text(2), st.Int(3) != 0, st.Text(4), st.Text(5)};
}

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

std::optional<std::string> Store::NicknameOwner(const std::string& nickname) const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "SELECT user_id FROM accounts WHERE nickname = ?1 AND nickname <> ''");
    st.Bind(1, nickname);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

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

void Store::BindDevice(const std::string& userId, const std::string& insideId) {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, "UPDATE accounts SET inside_id = ?2 WHERE user_id = ?1");
    st.Bind(1, userId).Bind(2, insideId).Run();
}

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

// --- Coupons ----------------------------------------------------------------------------------

void Store::PutCoupon(const std::string& code, const std::string& rewardJson) {
    std::lock_guard lock(mutex_);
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
    std::lock_guard lock(mutex_);
    // The time is kept from the first reach of the stage, so the earlier player ranks higher.
    Statement st(*cache_, R"sql(
        INSERT INTO stage_ranks (user_id, nickname, stage, level, skin_index, server_time) VALUES (?1, ?2, ?3, ?4, ?5, ?6)
        ON CONFLICT(user_id) DO UPDATE SET nickname = ?2, level = ?4, skin_index = ?5,
            server_time = CASE WHEN ?3 > stage THEN ?6 ELSE server_time END,
            stage = MAX(stage, ?3))sql");
    st.Bind(1, userId).Bind(2, nickname).Bind(3, stage).Bind(4, level).Bind(5, skin).Bind(6, time).Run();
}

std::optional<std::int64_t> Store::StageRank(const std::string& nickname) const {
    std::lock_guard lock(mutex_);
    Statement st(*cache_, R"sql(
        SELECT 1 + (SELECT COUNT(*) FROM stage_ranks o
                    WHERE o.stage > me.stage OR (o.stage = me.stage AND o.server_time < me.server_time)
                       OR (o.stage = me.stage AND o.server_time = me.server_time AND o.user_id < me.user_id))
        FROM stage_ranks me WHERE me.nickname = ?1)sql");
    st.Bind(1, nickname);
    if (!st.Step()) return std::nullopt;
    return st.Int(0);
}

}  // namespace gameserver
