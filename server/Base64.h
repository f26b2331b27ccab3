#pragma once
// Standard Base64 (RFC 4648, with padding), the encoding of the stored record.

#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Strict: only the standard alphabet, length a multiple of 4, padding only at the end.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace gameserver
