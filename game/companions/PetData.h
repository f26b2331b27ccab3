#pragma once
// One pet entry of the player record. `isUse` only follows the pet screen's wear button; the
// battle slots (`equipPets2`) decide which pets fight and which show as worn.

#include "data/RecordTypes.h"

struct PetData : LadderEntry {};
