/*
 * Cuts one chat message at its '#' marks: "5#Ann#Hi#skin1#" gives five fields, the last an empty
 * guild name, while "5#Ann#Hi" has three and gives none.
 */
#include "community/ChatData.h"

#include <vector>

std::optional<ChatData> ChatData::Parse(std::string_view message) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    while (true) {
        std::size_t at = message.find('#', from);
        fields.push_back(message.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    if (fields.size() < 5) return std::nullopt;
    return ChatData{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), std::string(fields[3]),
                    std::string(fields[4])};
}
