#pragma once
// UTF-8 checks for text that crosses the upload boundary.

#include <cstddef>
#include <string>
#include <string_view>

class Utf8 {
public:
    // Bytes of the well-formed sequence at the start of `text` (1 to 4), or 0 when it starts
    // none (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
    static std::size_t SequenceLength(std::string_view text);
    static bool IsValid(std::string_view text);
    // UTF-16 code units of `text` into `out`; false (out partly filled) on malformed text.
    static bool ToUtf16(std::string_view text, std::u16string& out);
};
