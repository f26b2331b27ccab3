#pragma once
// What save_data.php accepts as a record: one strict JSON object whose top-level keys are exactly
// the game's record fields (server/record-keys.txt), each once and of its kind, and nothing after
// it. The server shares no code with the game, so the list is its own copy of the record's shape.
// Only the top level is checked: what arrays and objects hold is the game's to read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

class RecordCheck {
public:
    enum class Kind { Flag, Int, Text, Array, Object };
    struct Field {
        std::string key;
        Kind kind;
    };

    // The record's fields in the writer's order.
    static const std::vector<Field>& Fields();
    // Empty when `json` is a record, else why not (for the log; the client gets one refusal text).
    static std::optional<std::string> Check(std::string_view json);

    // The list's text form: "key kind" lines, '#' comments. Throws std::runtime_error on a bad line.
    static std::vector<Field> ParseList(std::string_view text);

private:
    static const char* ListText();  // server/record-keys.txt, compiled in
};

}  // namespace gameserver
