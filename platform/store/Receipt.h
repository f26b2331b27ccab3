#pragma once
// The local store's receipts: a JSON object {"payload": P, "signature": S}, where P is the compact
// JSON text {"transaction_id", "product_id", "price", "time"} and S the lowercase hex of
// HMAC-SHA256(key, P). The game server checks S over P byte for byte, so any change is refused.

#include <string>
#include <string_view>

namespace platform {

struct ReceiptFields {
    std::string transactionId;   // 32 hex digits
    std::string productId;
    int price = 0;               // whole won
    std::string time;            // UTC, "2026-12-26T21:00:00Z"
};

std::string HmacSha256Hex(std::string_view key, std::string_view text);
std::string SignedReceipt(const ReceiptFields& fields, std::string_view key);

}  // namespace platform
