// The server stand-in's record check on outside input: no crash, whatever it accepts the game's
// JSON reader reads as an object with every field of the record, and whatever that reader cannot
// read it refuses.

#include "server/RecordCheck.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    bool accepted = !gameserver::RecordCheck::Check(text);
    auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (accepted && (parsed.is_discarded() || !parsed.is_object() || parsed.size() != gameserver::RecordCheck::Fields().size()))
        std::abort();
    return 0;
}
