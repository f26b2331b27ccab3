/*
 * Checks and decodes UTF-8 by a single rule: SequenceLength judges the sequence at the front of a
 * view, and IsValid and ToUtf16 both step through their text by the length it returns. A length of
 * 0 ends either walk with false, so a malformed byte is neither skipped nor replaced.
 */
#include "data/Utf8.h"

std::size_t Utf8::SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char c = b(0);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF;   // allowed range of the second byte
    // Starting at 0xC2 leaves out 0xC0 and 0xC1, which could only spell code points below 0x80 in
    // two bytes.
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;           // no overlong forms
        if (c == 0xED) high = 0x9F;          // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;          // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Tested before the later bytes are read, so a cut sequence never indexes past the view.
    if (text.size() < n) return 0;
    if (b(1) < low || b(1) > high) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    return n;
}

bool Utf8::IsValid(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = SequenceLength(text.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool Utf8::ToUtf16(std::string_view text, std::u16string& out) {
    out.clear();
    while (!text.empty()) {
        std::size_t n = SequenceLength(text);
        if (n == 0) return false;
        auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
        char32_t cp = n == 1 ? b(0) : n == 2 ? b(0) & 0x1F : n == 3 ? b(0) & 0x0F : b(0) & 0x07;
        for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (b(i) & 0x3F);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper bits 0x3D give 0xD83D and its lower ten bits
            // 0x200 give 0xDE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        text.remove_prefix(n);
    }
    return true;
}
