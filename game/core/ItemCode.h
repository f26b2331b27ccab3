#pragma once
// The item-code vocabulary: what each code grants to the player record and the Korean name shown
// for it. Codes match exactly (case-sensitive, whole text). GameController::GetItem and GetItemName
// are built on it.

#include "data/PlayerData.h"

#include <string>
#include <string_view>

class ItemCode {
public:
    // What a grant left for the caller to do.
    enum class Effect {
        None,          // unknown or name-only code: nothing granted
        Granted,
        Recompute,     // a costume was granted: the stat totals must be recomputed
        Experience,    // "exp": the experience rules (the GetExp event) take the amount
    };

    // Credits `count` of the coded item to `record`. Whole counts are truncated toward zero (and
    // saturate instead of wrapping); a negative count subtracts.
    static Effect Grant(PlayerData& record, std::string_view type, double count);
    // Whether Grant credits anything for the code (name-only and unknown codes do not).
    static bool Credits(std::string_view type);
    // The display name; empty for "exp" and for unknown codes.
    static std::string Name(std::string_view type);
};
