// The time check's reply on outside input: it parses to a reply or to nothing, never crashes, and
// an accepted reply's offline seconds follow from its two times.

#include "core/TimeCheckReply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto reply = TimeCheckReply::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reply) {
        if (reply->lastSave && reply->OfflineSeconds() != reply->S.seconds - reply->lastSave->seconds) std::abort();
        if (reply->B0.size() > reply->B.size()) std::abort();
    }
    return 0;
}
