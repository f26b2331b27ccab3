// The stand-in's receipt check on outside input: any text is read without a crash, and a receipt
// it believes names one of the six products at its own price.

#include "server/PurchaseBook.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The seeds are signed with this key, so the fuzzer starts from receipts that hold.
    auto receipt = gameserver::PurchaseBook::Verify(text, "fuzz-receipt-key-0123456789");
    if (receipt && gameserver::PurchaseBook::PriceOf(receipt->productId) != receipt->price) std::abort();
    return 0;
}
