#include "server/Base64.h"

#include <array>
#include <cstdint>

namespace gameserver {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto kTable = MakeTable();

constexpr std::uint32_t kStray = 1u << 24;

// kPlaced[k][c]: digit c's bits at group place k, or kStray.
constexpr std::array<std::array<std::uint32_t, 256>, 4> MakePlaced() {
    std::array<std::array<std::uint32_t, 256>, 4> placed{};
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 256; ++c)
            placed[k][c] = kTable[c] < 0 ? kStray : static_cast<std::uint32_t>(kTable[c]) << (18 - 6 * k);
    return placed;
}

constexpr auto kPlaced = MakePlaced();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        std::uint32_t v = at(i) << 16;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = at(i) << 16 | at(i + 1) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Written through a pointer into a buffer of the whole size: a record is hundreds of KiB, and
    // appending byte by byte cost more than the decoding.
    std::string out(text.size() / 4 * 3, '\0');
    char* to = out.data();
    auto digit = [](char c) { return kTable[static_cast<unsigned char>(c)]; };
    std::size_t whole = text.empty() ? 0 : text.size() - 4;  // every group before the last
    // Each digit's six bits already in place, so a group is four look-ups and three ORs; a byte
    // outside the alphabet sets a bit above the 24 and is noticed once, after the groups.
    std::uint32_t stray = 0;
    for (std::size_t i = 0; i < whole; i += 4) {
        auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        const std::uint32_t v = kPlaced[0][at(0)] | kPlaced[1][at(1)] | kPlaced[2][at(2)] | kPlaced[3][at(3)];
        stray |= v;
        to[0] = static_cast<char>(v >> 16 & 0xFF);
        to[1] = static_cast<char>(v >> 8 & 0xFF);
        to[2] = static_cast<char>(v & 0xFF);
        to += 3;
    }
    if (stray >> 24) return std::nullopt;
    if (!text.empty()) {
        int pad = 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = text[whole + k];
            if (c == '=') {
                // Padding: only in the last group, only in its last two places, and only trailing.
                if (k < 2) return std::nullopt;
                ++pad;
                v <<= 6;
                continue;
            }
            if (pad > 0) return std::nullopt;
            std::int8_t d = digit(c);
            if (d < 0) return std::nullopt;
            v = v << 6 | static_cast<std::uint32_t>(d);
        }
        *to++ = static_cast<char>(v >> 16 & 0xFF);
        if (pad < 2) *to++ = static_cast<char>(v >> 8 & 0xFF);
        if (pad < 1) *to++ = static_cast<char>(v & 0xFF);
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

}  // namespace gameserver
