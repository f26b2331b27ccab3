#pragma once
// SQLite statement helpers shared by the server's stores: statements prepared once per
// connection and kept, one use of a kept statement with bound values, and a transaction that rolls
// back unless committed. Values are always bound; no SQL is ever built from a value.

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gameserver {

[[noreturn]] inline void FailSql(sqlite3* db, std::string_view what) {
    throw std::runtime_error("database: " + std::string(what) + ": " + sqlite3_errmsg(db));
}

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
    // Keyed by the text's address: every statement is a string literal of its store.
    sqlite3_stmt* Get(const char* sql) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) FailSql(db_, "prepare");
        statements_.emplace(sql, stmt);
        return stmt;
    }

private:
    sqlite3* db_;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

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
            FailSql(db_, "bind");
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) FailSql(db_, "bind");
        return *this;
    }
    Statement& BindReal(int index, double value) {
        if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) FailSql(db_, "bind");
        return *this;
    }
    // true = a row is ready, false = done.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        FailSql(db_, "step");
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
    double Real(int column) const { return sqlite3_column_double(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

inline void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error(std::string("database: ") + message);
    }
}

// WAL with NORMAL sync on a writable database file: a crash of the process loses nothing
// committed; only a power cut can lose the last writes. In-memory and read-only databases stay as
// they are. A new file gets 64 KB pages: a saved record is a few hundred KB, and in 4 KB pages its
// write was a hundred page writes, half of what a save cost. (A file made before keeps its pages.)
inline void UseWalNormalSync(sqlite3* db) {
    if (sqlite3_db_readonly(db, "main") != 0 || std::string_view(sqlite3_db_filename(db, "main")).empty()) return;
    Exec(db, "PRAGMA page_size=65536");
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
}

// A connection to the database file at `path` (another connection may hold it a moment) with
// `schema` run on it; throws std::runtime_error naming `what`, leaving nothing open.
inline sqlite3* OpenDatabase(const std::string& path, const char* what, const char* schema) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error(std::string(what) + " database: open " + path + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db, 5000);
        Exec(db, schema);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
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

}  // namespace gameserver
