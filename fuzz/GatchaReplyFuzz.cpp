// The draw reply on outside input: it reads to a reply or to a reason, never crashes, and an
// accepted reply keeps to the ladder, the count and the level range it was read against.

#include "equipment/GatchaData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (int count : {10, 30}) {
        auto reply = GatchaData::Read(body, count, 44, 50);
        if (!reply) {
            if (reply.error().empty()) std::abort();
            continue;
        }
        if (reply->draw.size() != static_cast<std::size_t>(count)) std::abort();
        for (int d : reply->draw)
            if (d < 0 || d > 43) std::abort();
        if (reply->draw_exp < 0 || reply->level < 0 || reply->level > 50) std::abort();
    }
    return 0;
}
