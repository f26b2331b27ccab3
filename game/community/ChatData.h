#pragma once
// One message of the game chat, as the chat server's reply gives it (all texts).

#include <optional>
#include <string>
#include <string_view>

struct ChatData {
    std::string rank;        // decimal, or "-"
    std::string nickname;
    std::string content;
    std::string skin_index;  // the sender's portrait key
    std::string guild_name;  // empty without a guild

    // A message's fields joined by '#'; none with fewer than five. Fields past the fifth are
    // ignored.
    static std::optional<ChatData> Parse(std::string_view message);
};
