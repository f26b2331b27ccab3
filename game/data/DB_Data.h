#pragma once
// The upload form of the player record: the same 218 fields in the same order, with the
// currency block as DB_GemData and the dice track stored under "diceTimePackageData". Lives for
// one conversion only (DataController::GetDecryptData / EncryptData).

#include "data/DB_GemData.h"
#include "data/PlayerData.h"

#include <algorithm>
#include <string_view>
#include <vector>

struct DB_Data : PlayerRecordFields {
    DB_GemData gemData;

    // Not a field: the keys a read text lacked, for the rules that bring old records up to date.
    std::vector<std::string_view> missingKeys;
    bool Lacks(std::string_view key) const {
        return std::find(missingKeys.begin(), missingKeys.end(), key) != missingKeys.end();
    }
};
