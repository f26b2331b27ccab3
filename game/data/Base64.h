#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding), the wire form of the uploaded record.

#include <optional>
#include <string>
#include <string_view>

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Refuses any character outside the alphabet and bad padding; ASCII white space (a line
    // break after a reply, say) is skipped.
    static std::optional<std::string> Decode(std::string_view text);
};
