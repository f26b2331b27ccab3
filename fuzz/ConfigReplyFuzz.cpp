// The remote configuration's reply on outside input: a complete success or nothing, never a crash.

#include "core/ConfigData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto config = ConfigData::FromReply(std::string_view(reinterpret_cast<const char*>(data), size));
    if (config && config->check_msg.find("\\n") != std::string::npos) std::abort();   // every escape unescaped
    return 0;
}
