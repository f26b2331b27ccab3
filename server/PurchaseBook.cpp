/*
 * Checks signed store receipts and keeps them, with the mail each one makes, in two SQLite tables.
 * A receipt's text goes through Verify, which touches no database; the fields it yields go to
 * Record, which files them and makes one unused mail, and Use later turns mails to used. Methods
 * that touch rows hold mutex_, because they share one connection and its cached statements. Record
 * and Use write inside a Transaction, so leaving before Commit undoes their work.
 */
#include "server/PurchaseBook.h"

#include "server/SqliteStatements.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <array>
#include <set>
#include <stdexcept>

namespace gameserver {

namespace {

// Verify demands that a receipt's price equal the one here, so after a price changes, receipts
// signed with the old price are refused.
constexpr std::array<std::pair<std::string_view, int>, 6> kProducts = {{
    {"dia_0", 3300}, {"dia_1", 5500}, {"dia_2", 9900}, {"dia_3", 33000}, {"dia_4", 55000}, {"dia_5", 110000},
}};

// High half of the byte first: 0xa7 gives "a7". The digits must stay lowercase, since IsHex takes
// no others and Verify compares this text with the signature.
std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        hex += kHex[bytes[i] >> 4];
        hex += kHex[bytes[i] & 15];
    }
    return hex;
}

// Refusing uppercase leaves each id a single spelling, so comparing ids as plain text is enough to
// find repeats.
bool IsHex(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string UniqueId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("purchase mail: no random bytes");
    return Hex(bytes, sizeof bytes);
}

// Receipts turns the stored number back through std::chrono::seconds, so both directions must keep
// the same unit.
std::int64_t Seconds(ServerClock::Time t) { return t.time_since_epoch().count(); }

// Rows of unique_id, user_id, product_id, used, transaction_id.
std::vector<PurchaseMail> ReadMails(Statement& query) {
    std::vector<PurchaseMail> mails;
    while (query.Step())
        mails.push_back({query.Text(0), query.Text(1), query.Text(2), query.Int(3) != 0, query.Text(4)});
    return mails;
}

}  // namespace

PurchaseBook::PurchaseBook(const std::string& dbPath) {
    if (sqlite3_open(dbPath.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. It carries the message, which
        // must be copied before the close frees it; a null handle means there was no memory for
        // one.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("purchase database: open " + dbPath + ": " + message);
    }
    // A constructor that throws never gets its destructor run, so the handle has to be closed
    // here.
    try {
        // Waits up to five seconds for another connection's lock instead of failing at once. It
        // comes first so that the statements below wait too.
        sqlite3_busy_timeout(db_, 5000);
        // As the accounts' connection: in WAL mode a commit survives a crash of the server; only a
        // crash of the machine may lose the last ones.
        Exec(db_, "PRAGMA journal_mode=WAL");
        Exec(db_, "PRAGMA synchronous=NORMAL");
        // Runs at every start and leaves existing tables alone. UNIQUE on the mail's
        // transaction_id makes the database itself refuse a second mail for one receipt.
        Exec(db_,
             "CREATE TABLE IF NOT EXISTS purchase_receipts (transaction_id TEXT PRIMARY KEY, user_id TEXT NOT NULL,"
             " product_id TEXT NOT NULL, price INTEGER NOT NULL, sent_price TEXT NOT NULL, receipt_time TEXT NOT NULL,"
             " checked_at INTEGER NOT NULL);"
             "CREATE INDEX IF NOT EXISTS purchase_receipts_by_user ON purchase_receipts (user_id);"
             "CREATE TABLE IF NOT EXISTS purchase_mail (unique_id TEXT PRIMARY KEY, user_id TEXT NOT NULL,"
             " product_id TEXT NOT NULL, used INTEGER NOT NULL DEFAULT 0, transaction_id TEXT NOT NULL UNIQUE,"
             " created_at INTEGER NOT NULL);"
             "CREATE INDEX IF NOT EXISTS purchase_mail_by_user ON purchase_mail (user_id, used);");
        cache_ = std::make_unique<StatementCache>(db_);
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

PurchaseBook::~PurchaseBook() {
    // The cached statements must be gone before the close: sqlite3_close refuses a connection that
    // still has prepared statements, and the member would otherwise be destroyed only after this
    // body.
    cache_.reset();
    sqlite3_close(db_);
}

PurchaseBook::Outcome PurchaseBook::Record(const std::string& userId, const VerifiedReceipt& receipt,
                                           std::string_view sentPrice, ServerClock::Time now) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock first: two checks of one receipt cannot both find it new.
    Transaction transaction(*cache_);
    {
        Statement holder(*cache_, "SELECT user_id FROM purchase_receipts WHERE transaction_id = ?1");
        holder.Bind(1, receipt.transactionId);
        // The lookup goes by transaction id alone, which is how a receipt held by another account
        // is noticed.
        if (holder.Step()) return holder.Text(0) == userId ? Outcome::AlreadyRecorded : Outcome::OtherAccount;
    }
    // The price stored is the receipt's; sentPrice goes beside it as text and is compared with
    // nothing.
    Statement(*cache_,
              "INSERT INTO purchase_receipts (transaction_id, user_id, product_id, price, sent_price, receipt_time,"
              " checked_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .Bind(1, receipt.transactionId)
        .Bind(2, userId)
        .Bind(3, receipt.productId)
        .Bind(4, std::int64_t{receipt.price})
        .Bind(5, sentPrice)
        .Bind(6, receipt.time)
        .Bind(7, Seconds(now))
        .Run();
    // May throw. The receipt row is not committed yet, so no receipt stays behind without its
    // mail.
    const std::string uniqueId = UniqueId();
    Statement(*cache_,
              "INSERT INTO purchase_mail (unique_id, user_id, product_id, used, transaction_id, created_at)"
              " VALUES (?1, ?2, ?3, 0, ?4, ?5)")
        .Bind(1, uniqueId)
        .Bind(2, userId)
        .Bind(3, receipt.productId)
        .Bind(4, receipt.transactionId)
        .Bind(5, Seconds(now))
        .Run();
    transaction.Commit();
    return Outcome::Recorded;
}

std::vector<PurchaseReceipt> PurchaseBook::Receipts(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    // checked_at counts whole seconds, so rowid orders receipts recorded within the same second.
    Statement query(*cache_,
                    "SELECT transaction_id, user_id, product_id, price, sent_price, receipt_time, checked_at"
                    " FROM purchase_receipts WHERE user_id = ?1 ORDER BY checked_at, rowid");
    query.Bind(1, userId);
    std::vector<PurchaseReceipt> receipts;
    while (query.Step())
        receipts.push_back({query.Text(0), query.Text(1), query.Text(2), static_cast<int>(query.Int(3)), query.Text(4),
                            query.Text(5), ServerClock::Time(std::chrono::seconds(query.Int(6)))});
    return receipts;
}

std::vector<PurchaseMail> PurchaseBook::Mails(const std::string& userId, bool unusedOnly) const {
    std::lock_guard lock(mutex_);
    // With ?2 = 0 the first test holds for every row; with ?2 = 1 only unused rows pass. One
    // statement text serves both cases.
    Statement query(*cache_,
                    "SELECT unique_id, user_id, product_id, used, transaction_id FROM purchase_mail"
                    " WHERE user_id = ?1 AND (?2 = 0 OR used = 0) ORDER BY created_at, rowid");
    query.Bind(1, userId).Bind(2, unusedOnly ? 1 : 0);
    return ReadMails(query);
}

bool PurchaseBook::Use(const std::vector<std::string>& uniqueIds,
                       const std::function<bool(const std::string& userId)>& mayClaim) {
    // Without this an empty list would pass the loop and ask mayClaim about an empty account name.
    if (uniqueIds.empty()) return false;
    std::lock_guard lock(mutex_);
    // IMMEDIATE: two claims of one mail cannot both find it unused. Returning early rolls back.
    Transaction transaction(*cache_);
    std::string owner;
    // This pass only reads, so a bad id anywhere in the list is found before any mail is marked.
    for (const std::string& id : uniqueIds) {
        Statement mail(*cache_, "SELECT user_id, used FROM purchase_mail WHERE unique_id = ?1");
        mail.Bind(1, id);
        if (!mail.Step() || mail.Int(1) != 0) return false;
        std::string user = mail.Text(0);
        // owner is empty until the first mail sets it. Mails of accounts A, A, B fail at the
        // third.
        if (!owner.empty() && user != owner) return false;
        owner = std::move(user);
    }
    // Called with mutex_ held and the write lock taken: the callback must not call back into this
    // object, which would deadlock, nor write to the same database through another connection.
    if (!mayClaim(owner)) return false;
    for (const std::string& id : uniqueIds)
        Statement(*cache_, "UPDATE purchase_mail SET used = 1 WHERE unique_id = ?1 AND used = 0").Bind(1, id).Run();
    transaction.Commit();
    return true;
}

std::optional<std::vector<std::string>> PurchaseBook::ParseUniqueIds(std::string_view text) {
    std::vector<std::string> ids;
    // Views into `text`, not into the strings in `ids`, which may move as the vector grows.
    std::set<std::string_view> seen;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find(',', pos);
        // Empty text, or a comma at the end, gives an empty part here, which IsHex then refuses.
        std::string_view part = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (!IsHex(part, 32) || !seen.insert(part).second || ids.size() >= kMaxClaimIds) return std::nullopt;
        ids.emplace_back(part);
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return ids;
}

std::optional<int> PurchaseBook::PriceOf(std::string_view productId) {
    for (const auto& [id, price] : kProducts)
        if (id == productId) return price;
    return std::nullopt;
}

std::optional<VerifiedReceipt> PurchaseBook::Verify(std::string_view receipt, std::string_view key) {
    if (key.empty() || receipt.empty() || receipt.size() > kMaxReceiptBytes) return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, which is not an object.
    nlohmann::json outer = nlohmann::json::parse(receipt, nullptr, false);
    // contains comes before each [] because [] on a missing key would insert a null.
    if (!outer.is_object() || outer.size() != 2 || !outer.contains("payload") || !outer["payload"].is_string() ||
        !outer.contains("signature") || !outer["signature"].is_string())
        return std::nullopt;
    // The HMAC covers the decoded string exactly as signed; writing the payload out again from
    // parsed JSON could change spacing or order and break the match.
    const std::string& payload = outer["payload"].get_ref<const std::string&>();
    const std::string& signature = outer["signature"].get_ref<const std::string&>();
    if (!IsHex(signature, 64)) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(payload.data()),
              payload.size(), digest, &length))
        return std::nullopt;
    const std::string expected = Hex(digest, length);
    // CRYPTO_memcmp takes the same time wherever the texts differ, but needs equal lengths, hence
    // the size test first.
    if (expected.size() != signature.size() || CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) != 0)
        return std::nullopt;

    // The payload is itself JSON text, parsed only once its signature has matched.
    nlohmann::json fields = nlohmann::json::parse(payload, nullptr, false);
    if (!fields.is_object()) return std::nullopt;
    auto text = [&fields](const char* name) -> std::optional<std::string> {
        auto it = fields.find(name);
        if (it == fields.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    VerifiedReceipt out;
    auto transaction = text("transaction_id");
    auto product = text("product_id");
    auto time = text("time");
    auto price = fields.find("price");
    // The time is only bounded in length, not parsed. A price written 3300.0 is refused, being no
    // integer.
    if (!transaction || !IsHex(*transaction, 32) || !product || !time || time->size() > 40 || price == fields.end() ||
        !price->is_number_integer())
        return std::nullopt;
    auto listed = PriceOf(*product);
    // Compared before narrowing: as a 32-bit int, 4294970596 would wrap to 3300 and pass for
    // dia_0.
    if (!listed || price->get<long long>() != *listed) return std::nullopt;
    out.transactionId = *transaction;
    out.productId = *product;
    out.price = *listed;
    out.time = *time;
    return out;
}

}  // namespace gameserver
