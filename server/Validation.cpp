/*
 * Judges outside text by alphabet, length, encoding and banned words, and cuts or decodes UTF-8.
 * Ids, skins and numbers are tested byte by byte as ASCII; the other checks rest on DecodeOne,
 * which walks the text one sequence at a time. The nickname and guild checks first prove the
 * encoding, then decode to count UTF-16 units and class characters, and return the first rule that
 * fails.
 */
#include "server/Validation.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace gameserver {

namespace {

bool IsIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// Decodes one strict UTF-8 sequence at text[i]; returns its length, or 0 when it is malformed.
std::size_t DecodeOne(std::string_view text, std::size_t i, char32_t& out) {
    // Needs i < text.size(). The cast keeps bytes from 0x80 up from turning negative in the
    // comparisons. When 0 is returned, out may be untouched or hold a partial value.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    std::size_t length;
    // The smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and is
    // refused as an overlong form.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, out = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, out = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, out = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        out = (out << 6) | (b & 0x3F);
    }
    if (out < min || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) return 0;
    return length;
}

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

// Unicode letters and digits as the C library of a UTF-8 locale classes them; the locale object is
// made once and used through the _l functions, so no process-wide locale is touched.
locale_t Utf8Locale() {
    // A static local is initialised once even when threads race here. A null result is kept too,
    // and IsLetterOrDigit then uses its fixed ranges.
    static locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (!made) made = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
        return made;
    }();
    return locale;
}

bool IsLetterOrDigit(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (locale_t locale = Utf8Locale()) return iswalnum_l(static_cast<wint_t>(c), locale) != 0;
    // Without a UTF-8 locale: Hangul syllables and the common letter blocks.
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x3041 && c <= 0x30FA) || (c >= 0x4E00 && c <= 0x9FFF);
}

}  // namespace

bool Validation::IsId(std::string_view text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    for (char c : text)
        if (!IsIdChar(c)) return false;
    return true;
}

bool Validation::IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        std::size_t n = DecodeOne(text, i, c);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Empty text passes; a caller that needs content tests for it separately, as IsCouponCode does.
bool Validation::IsPlainText(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) return false;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        std::size_t n = DecodeOne(text, i, c);
        if (n == 0 || IsControl(c)) return false;
        i += n;
    }
    return true;
}

bool Validation::IsCouponCode(std::string_view text) {
    return !text.empty() && IsPlainText(text, kMaxCouponBytes);
}

bool Validation::IsVersion(std::string_view text) {
    return IsId(text, kMaxVersionBytes);
}

bool Validation::IsSkinName(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!IsIdChar(c) || c == '.') return false;
    return true;
}

bool Validation::IsCount(std::string_view text) {
    // 18 digits fit a signed 64-bit integer with room to spare. Leading zeros are accepted and
    // count towards the limit.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool Validation::IsInteger(std::string_view text) {
    // Drops one sign only: "-5" leaves "5", while "-" leaves nothing and "--5" leaves "-5", both
    // of which IsCount refuses.
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return IsCount(text);
}

std::string Validation::TruncateUtf8(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        std::size_t n = DecodeOne(text, i, c);
        if (n == 0) n = 1;  // a stray byte counts as one
        // Stops before a sequence that would cross the bound, so no character is split: 'a' and a
        // two-byte character, cut to 2 bytes, give just "a".
        if (i + n > maxBytes) break;
        i += n;
        end = i;
    }
    return std::string(text.substr(0, end));
}

std::u32string Validation::DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0xFFFD;
        std::size_t n = DecodeOne(text, i, c);
        // DecodeOne may have left partial bits in c, so the replacement character is set again;
        // skipping one byte keeps the loop moving.
        if (n == 0) n = 1, c = 0xFFFD;
        out.push_back(c);
        i += n;
    }
    return out;
}

// The order of the tests picks the answer when several rules fail: "123456789" is DigitsOnly, not
// Length.
Validation::Nickname Validation::CheckNickname(std::string_view name, const std::vector<std::string>& bannedWords) {
    if (name.empty()) return Nickname::Empty;
    if (!IsUtf8(name)) return Nickname::NotUtf8;
    std::u32string chars = DecodeUtf8(name);
    bool digitsOnly = true;
    std::size_t utf16Units = 0;
    for (char32_t c : chars) {
        if (c < '0' || c > '9') digitsOnly = false;
        utf16Units += c > 0xFFFF ? 2 : 1;
    }
    if (digitsOnly) return Nickname::DigitsOnly;
    if (utf16Units < 2 || utf16Units > 8) return Nickname::Length;
    for (char32_t c : chars) {
        // A character outside the basic plane is a surrogate pair in the game's text: not a letter.
        if (c > 0xFFFF || !IsLetterOrDigit(c)) return Nickname::Symbol;
    }
    // Matches bytes exactly, so case matters. An empty word is skipped because find would report
    // it in any text.
    for (const auto& word : bannedWords)
        if (!word.empty() && name.find(word) != std::string_view::npos) return Nickname::Banned;
    // A locale may class these as letters and let them past the symbol test; the fallback ranges
    // leave them out, which yields Symbol instead.
    for (char32_t c : chars)
        if (c >= 0x3131 && c <= 0x3163) return Nickname::Jamo;
    return Nickname::Ok;
}

namespace {

std::size_t Utf16Units(const std::u32string& chars) {
    std::size_t units = 0;
    for (char32_t c : chars) units += c > 0xFFFF ? 2 : 1;
    return units;
}

bool HasBannedWord(std::string_view text, const std::vector<std::string>& bannedWords) {
    for (const auto& word : bannedWords)
        if (!word.empty() && text.find(word) != std::string_view::npos) return true;
    return false;
}

}  // namespace

Validation::GuildText Validation::CheckGuildName(std::string_view name, const std::vector<std::string>& bannedWords) {
    if (!IsUtf8(name)) return GuildText::NotUtf8;
    std::u32string chars = DecodeUtf8(name);
    // all_of is true for an empty range, so an empty name comes back as DigitsOnly.
    if (std::all_of(chars.begin(), chars.end(), [](char32_t c) { return c >= '0' && c <= '9'; }))
        return GuildText::DigitsOnly;
    std::size_t units = Utf16Units(chars);
    if (units < 2 || units > 6) return GuildText::Length;
    if (HasBannedWord(name, bannedWords)) return GuildText::Banned;
    for (char32_t c : chars)
        if (c > 0xFFFF || !IsLetterOrDigit(c)) return GuildText::Symbol;
    return GuildText::Ok;
}

namespace {

// Free text another player reads: a length in UTF-16 units, no control character, no banned word,
// none of the separators of the delimited replies.
Validation::GuildText CheckFreeText(std::string_view text, const std::vector<std::string>& bannedWords,
                                    std::size_t minUnits, std::size_t maxUnits) {
    using GuildText = Validation::GuildText;
    if (!Validation::IsUtf8(text)) return GuildText::NotUtf8;
    // Bounds the decoding below. UTF-8 spends at most 3 bytes on a UTF-16 unit, so 40 units need
    // at most 120 bytes, under the limit of 160.
    if (text.size() > 4 * maxUnits) return GuildText::Length;
    // The text's own size as the bound switches the length test off, and the encoding is already
    // proven, so only a control character fails here.
    if (!Validation::IsPlainText(text, text.size())) return GuildText::Symbol;
    std::size_t units = Utf16Units(Validation::DecodeUtf8(text));
    if (units < minUnits || units > maxUnits) return GuildText::Length;
    if (HasBannedWord(text, bannedWords)) return GuildText::Banned;
    if (text.find_first_of("#@%*") != std::string_view::npos || text.find("<br/>") != std::string_view::npos)
        return GuildText::Separator;
    return GuildText::Ok;
}

}  // namespace

Validation::GuildText Validation::CheckGuildText(std::string_view text, const std::vector<std::string>& bannedWords) {
    return CheckFreeText(text, bannedWords, 2, 40);
}

Validation::GuildText Validation::CheckChatText(std::string_view text, const std::vector<std::string>& bannedWords) {
    return CheckFreeText(text, bannedWords, 1, kMaxChatUnits);
}

}  // namespace gameserver
