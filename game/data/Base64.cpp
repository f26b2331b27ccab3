#include "data/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> kValues = [] {
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return t;
}();

// The two symbols of every 12 bits: one look-up for each half of three bytes.
constexpr std::array<std::array<char, 2>, 4096> kPairs = [] {
    std::array<std::array<char, 2>, 4096> t{};
    for (int i = 0; i < 4096; ++i) t[static_cast<std::size_t>(i)] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    return t;
}();

// Encodes n bytes forward; `out` may lie before `in` in the same buffer as long as it stays
// HeadRoom(n) bytes or more behind: every step reads its bytes before writing over them.
char* EncodeGroups(const unsigned char* in, std::size_t n, char* out) {
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(in[k]); };
    for (; i + 3 <= n; i += 3) {
        std::uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        std::memcpy(out, kPairs[v >> 12].data(), 2);
        std::memcpy(out + 2, kPairs[v & 4095].data(), 2);
        out += 4;
    }
    const std::size_t rest = n - i;
    if (rest == 0) return out;
    const std::uint32_t v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0u);
    *out++ = kAlphabet[v >> 18];
    *out++ = kAlphabet[(v >> 12) & 63];
    *out++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    *out++ = '=';
    return out;
}

#if defined(__x86_64__)
// Twelve bytes to sixteen symbols a step: each 6-bit field moved into a byte of its own by two
// multiplies, then the alphabet's five runs told apart by one table of offsets. Returns how many
// bytes it took (a multiple of 12; it loads 16 at a time, so it stops 16 bytes short of the end).
__attribute__((target("ssse3"))) std::size_t EncodeBlocks(const unsigned char* in, std::size_t n, char* out) {
    const __m128i spread = _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1);
    const __m128i offsets = _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                          '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 12, out += 16) {
        __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), spread);
        const __m128i hi = _mm_mulhi_epu16(_mm_and_si128(v, _mm_set1_epi32(0x0fc0fc00)), _mm_set1_epi32(0x04000040));
        const __m128i lo = _mm_mullo_epi16(_mm_and_si128(v, _mm_set1_epi32(0x003f03f0)), _mm_set1_epi32(0x01000010));
        const __m128i fields = _mm_or_si128(hi, lo);
        // 0..25 -> 13 ('A'), 26..51 -> 0 ('a'), 52..61 -> 1..10 ('0'), 62 -> 11 ('+'), 63 -> 12 ('/')
        __m128i run = _mm_subs_epu8(fields, _mm_set1_epi8(51));
        run = _mm_or_si128(run, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), fields), _mm_set1_epi8(13)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi8(_mm_shuffle_epi8(offsets, run), fields));
    }
    return i;
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

char* EncodeRun(const char* from, std::size_t n, char* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(from);
    std::size_t done = 0;
#if defined(__x86_64__)
    if (HasSsse3()) {
        done = EncodeBlocks(in, n, out);
        out += done / 3 * 4;
    }
#endif
    return EncodeGroups(in + done, n - done, out);
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    // Written in place: a saved record is a few hundred KB, encoded at every save.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    EncodeRun(bytes.data(), bytes.size(), out.data());
    return out;
}

void Base64::EncodeTail(std::string& text, std::size_t from) {
    const std::size_t n = text.size() - from;
    if (from < HeadRoom(n)) {
        text.insert(from, HeadRoom(n) - from, '\0');
        from = HeadRoom(n);
    }
    char* end = EncodeRun(text.data() + from, n, text.data());
    text.resize(static_cast<std::size_t>(end - text.data()));
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0, symbols = 0, padding = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        if (ch == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        if (padding) return std::nullopt;               // data after padding
        int v = kValues[static_cast<unsigned char>(ch)];
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        ++symbols;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    if (symbols % 4 != 0 || padding > 2) return std::nullopt;
    if (padding && (symbols % 4 != 0)) return std::nullopt;
    // Leftover bits must be zero and must match the padding.
    if ((padding == 1 && bits != 2) || (padding == 2 && bits != 4) || (padding == 0 && bits != 0)) return std::nullopt;
    if (acc & ((1u << bits) - 1)) return std::nullopt;
    return out;
}
