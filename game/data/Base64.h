#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding), the wire form of the uploaded record.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Replaces `text` by the Base64 form of its bytes from `from` on, written over them from the
    // front (a saved record's text is encoded in the buffer it was written into). With at least
    // HeadRoom(length) bytes before them, nothing is moved first.
    static void EncodeTail(std::string& text, std::size_t from);
    static constexpr std::size_t HeadRoom(std::size_t length) { return length / 3 + 16; }
    // Refuses any character outside the alphabet and bad padding; ASCII white space (a line
    // break after a reply, say) is skipped.
    static std::optional<std::string> Decode(std::string_view text);
};
