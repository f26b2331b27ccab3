#pragma once
// Real-money purchases the server has accepted, and the purchase mail each one makes. A receipt is
// the local store's signed text (platform/store/Receipt.h); it is believed only when its HMAC under
// the configured key matches, and its product and price are then taken from it, never from the
// request. Each transaction id is recorded once, bound to the account that sent it; recording it
// and making its purchase mail are one transaction. Kept in SQLite beside the accounts (its own
// connection to the same database), with bound parameters only.

#include "server/ServerClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace gameserver {

class StatementCache;

// What a receipt whose signature holds says.
struct VerifiedReceipt {
    std::string transactionId;   // 32 lowercase hex digits
    std::string productId;       // one of the six products
    int price = 0;               // the product's price in whole won
    std::string time;
};

struct PurchaseReceipt {
    std::string transactionId;
    std::string userId;
    std::string productId;
    int price = 0;               // from the receipt
    std::string sentPrice;       // what the client sent, kept for the record only
    std::string receiptTime;
    ServerClock::Time checkedAt{};
};

struct PurchaseMail {
    std::string uniqueId;        // 128 random bits as 32 hex digits
    std::string userId;
    std::string productId;
    bool used = false;
    std::string transactionId;
};

class PurchaseBook {
public:
    static constexpr std::size_t kMaxReceiptBytes = 4096;

    explicit PurchaseBook(const std::string& dbPath);  // throws std::runtime_error
    ~PurchaseBook();
    PurchaseBook(const PurchaseBook&) = delete;
    PurchaseBook& operator=(const PurchaseBook&) = delete;

    enum class Outcome {
        Recorded,          // new: recorded, one purchase mail made
        AlreadyRecorded,   // this account sent it before: nothing new
        OtherAccount,      // another account holds it: refused
    };
    Outcome Record(const std::string& userId, const VerifiedReceipt& receipt, std::string_view sentPrice,
                   ServerClock::Time now);

    std::vector<PurchaseReceipt> Receipts(const std::string& userId) const;
    // In creation order; used ones too unless `unusedOnly`.
    std::vector<PurchaseMail> Mails(const std::string& userId, bool unusedOnly = false) const;

    // Marks used every mail `uniqueIds` names, in one transaction, when each is unused purchase
    // mail, all of one account, and `mayClaim` allows that account; otherwise marks nothing.
    // True when it marked them.
    bool Use(const std::vector<std::string>& uniqueIds, const std::function<bool(const std::string& userId)>& mayClaim);

    // Ids of 32 lowercase hex digits joined by single commas: no spaces, empty entries or repeats,
    // at most kMaxClaimIds of them. Anything else is refused whole.
    static constexpr std::size_t kMaxClaimIds = 1000;
    static std::optional<std::vector<std::string>> ParseUniqueIds(std::string_view text);

    // The receipt's fields when its signature under `key` holds and they name a product at its
    // price; none otherwise (an empty key accepts nothing).
    static std::optional<VerifiedReceipt> Verify(std::string_view receipt, std::string_view key);
    // The price of one of the six products, whole won.
    static std::optional<int> PriceOf(std::string_view productId);

private:
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<StatementCache> cache_;  // behind mutex_ like the connection
};

}  // namespace gameserver
