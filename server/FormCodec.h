#pragma once
// The urlencoded form body ("a=1&b=%ED%95%9C"), read by the server itself: the compiled HTTP
// library refuses form bodies past 8 KiB, and a record is far larger.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gameserver {

class FormCodec {
public:
    // Fields in order; a piece without "=" is a field with an empty value; empty pieces are skipped.
    static std::vector<std::pair<std::string, std::string>> Parse(std::string_view body);
    // "%XX" to its byte and "+" to a space; a "%" not followed by two hex digits stays as it is.
    static std::string Decode(std::string_view text);
    // The other way, as a client sends a value: every byte but A-Z a-z 0-9 - _ . ~ as "%XX".
    static std::string Encode(std::string_view text);
};

}  // namespace gameserver
