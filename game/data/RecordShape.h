#pragma once
// Brings a record saved by an older version up to the current shape, right after the download's
// conversion: arrays grow to their current lengths (stored entries kept in place, new slots
// default), and fields the stored text lacked get their replacements and side effects (a record
// without earrings wears none, one without hextech stages gets 5 hextech keys, one without
// combined presets binds preset 0 to its old preset indexes, ...). Arrays longer than needed stay
// whole.

#include "data/DB_Data.h"
#include "data/PlayerData.h"

class RecordShape {
public:
    // `stored` is the form `record` was converted from (it tells which keys were missing).
    static void Apply(PlayerData& record, const DB_Data& stored);
};
