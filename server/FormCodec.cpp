/*
 * Parse cuts a body at '&' and at the first '=' of each piece, and only then passes the names and
 * values to Decode, so an escaped separator stays part of its value. Decode jumps from one '%' or
 * '+' to the next with NextSpecial and copies what lies between. Encode is the reverse, and the
 * class keeps no state between calls.
 */
#include "server/FormCodec.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace gameserver {

namespace {

static_assert(std::endian::native == std::endian::little, "the run search reads bytes in memory order");

// Built at compile time; -1 marks a byte that is no hex digit, so one lookup both tests and
// converts.
constexpr std::array<std::int8_t, 256> kHexValue = [] {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<std::int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<std::int8_t>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<std::int8_t>(c - 'a' + 10);
    return t;
}();

// The cast keeps bytes from 0x80 up from becoming negative indexes.
int HexValue(char c) { return kHexValue[static_cast<unsigned char>(c)]; }

// The first '%' or '+' from `p` on (or `end`), eight bytes at a time: a saved record's field is
// hundreds of KiB of Base64 with an escape every few dozen bytes.
const char* NextSpecial(const char* p, const char* end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        const std::uint64_t percent = word ^ (kOnes * '%'), plus = word ^ (kOnes * '+');
        // The lowest flagged byte of each is its first zero byte, so of the word's first match.
        const std::uint64_t hit = ((percent - kOnes) & ~percent & kHigh) | ((plus - kOnes) & ~plus & kHigh);
        // The flag is the top bit of its byte: a '%' at offset 3 sets bit 31, and 31 >> 3 is 3.
        if (hit) return p + (std::countr_zero(hit) >> 3);
        p += 8;
    }
    while (p < end && *p != '%' && *p != '+') ++p;
    return p;
}

}  // namespace

std::string FormCodec::Decode(std::string_view text) {
    // Plain runs are copied whole into a buffer of the whole size.
    std::string out(text.size(), '\0');
    // Decoding never lengthens the text, so this buffer is enough. Output is not scanned again:
    // "%2541" becomes "%41", not "A".
    char* to = out.data();
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* special = NextSpecial(p, end);
        std::memcpy(to, p, static_cast<std::size_t>(special - p));
        to += special - p;
        p = special;
        if (p == end) break;
        if (*p == '+') {
            *to++ = ' ';
            ++p;
        } else if (end - p > 2 && HexValue(p[1]) >= 0 && HexValue(p[2]) >= 0) {
            *to++ = static_cast<char>(HexValue(p[1]) * 16 + HexValue(p[2]));
            p += 3;
        } else {
            *to++ = '%';
            ++p;
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string FormCodec::Encode(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that c >> 4 gives an index from 0 to 15 for high bytes too. A space comes out
    // as "%20", which Decode reads as well as '+'.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> FormCodec::Parse(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty()) {
        std::size_t end = body.find('&');
        std::string_view piece = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (piece.empty()) continue;
        // Only the first '=' splits: "a=b=c" is the field "a" with the value "b=c".
        std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            fields.emplace_back(Decode(piece), std::string());
        } else {
            fields.emplace_back(Decode(piece.substr(0, eq)), Decode(piece.substr(eq + 1)));
        }
    }
    return fields;
}

}  // namespace gameserver
