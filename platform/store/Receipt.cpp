/*
 * Builds a signed receipt in two layers: SignedReceipt first fixes the payload as text,
 * HmacSha256Hex signs exactly that text, and both go into an outer JSON object.
 */
#include "platform/store/Receipt.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace platform {

std::string HmacSha256Hex(std::string_view key, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
              text.size(), digest, &length))
        throw std::runtime_error("receipt signature: HMAC failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xAF gives "af", and SHA-256's 32 bytes give 64 digits.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

std::string SignedReceipt(const ReceiptFields& fields, std::string_view key) {
    // ordered_json keeps insertion order, so the signed text has its members in the order assigned
    // here.
    nlohmann::ordered_json payload;
    payload["transaction_id"] = fields.transactionId;
    payload["product_id"] = fields.productId;
    payload["price"] = fields.price;
    payload["time"] = fields.time;
    std::string text = payload.dump();
    nlohmann::ordered_json receipt;
    receipt["payload"] = text;
    receipt["signature"] = HmacSha256Hex(key, text);
    return receipt.dump();
}

}  // namespace platform
