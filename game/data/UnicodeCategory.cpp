#include "data/UnicodeCategory.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

struct Run {
    char16_t first, last;
};

constexpr Run kLettersAndDigits[] = {
#include "data/LetterOrDigitTable.inc"
};

}  // namespace

bool UnicodeCategory::IsLetterOrDigit(char16_t unit) {
    // The first run that does not end before the unit.
    const Run* run = std::lower_bound(std::begin(kLettersAndDigits), std::end(kLettersAndDigits), unit,
                                      [](const Run& r, char16_t u) { return r.last < u; });
    return run != std::end(kLettersAndDigits) && run->first <= unit;
}
