#pragma once
// One aura entry of the player record; `isUse` marks the worn aura (`equipAuraIndex`).

#include "data/RecordTypes.h"

struct AuraData : LadderEntry {};
