#pragma once
// Bounds every whole number of a record read from outside to what the game can hold, right after
// the upload form is read: a worn item, skin or preset index to its array (each array has the
// length of its sheet), a stage to kMaxStage, a currency to kCurrencyMax and every other counter
// to kCounterMax, so no sum or step of play on it can overflow. What it changed is reported.

#include "data/DB_Data.h"

#include <string>
#include <vector>

class RecordBounds {
public:
    static constexpr int kMaxStage = 1'000'000;           // far past the curves' balanced range
    static constexpr int kCounterMax = 100'000'000;       // levels, counts, indexes without a sheet
    static constexpr int kCurrencyMax = 1'000'000'000;    // only ever added to, by at most millions
    static constexpr int kLowest = -1;                    // -1 is "none" wherever a field may be empty

    // Returns "field: stored -> bound" for every value it changed, in field order.
    static std::vector<std::string> Apply(DB_Data& form);
};
