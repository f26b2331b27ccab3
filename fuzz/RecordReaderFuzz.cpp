// The record reader on outside input: Base64 -> UTF-8 -> JSON -> record -> the old-record rules.
// Whatever the bytes, it returns a record or an error and never crashes. A record it accepts must
// also write out and read back. An input starting with '{' is Base64-encoded first, so the
// mutations reach the JSON and record layers too.

#include "data/Base64.h"
#include "data/DataController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text.front() == '{') text = Base64::Encode(text);
    auto record = DataController::ReadUploadText(text);
    if (record) {
        auto again = DataController::ReadUploadText(DataController::UploadText(*record));
        if (!again) std::abort();
    }
    return 0;
}
