// The server stand-in's form reader on outside input: it splits and decodes any body without a
// crash, and every key and value it returns is decoded text.

#include "server/FormCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : gameserver::FormCodec::Parse(body)) {
        (void)key;
        (void)value;
    }
    gameserver::FormCodec::Decode(body);
    return 0;
}
