// The remote configuration's reply on outside input: a complete success or nothing, never a crash.

#include "core/ConfigData.h"
#include "core/GameController.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto config = ConfigData::FromReply(std::string_view(reinterpret_cast<const char*>(data), size));
    if (config) {
        // The lock lists split whatever the texts hold.
        GameController::SplitLockList(config->lock_msg);
        GameController::SplitLockList(config->menu_lock);
    }
    return 0;
}
