#pragma once
// Checks the loaded tables for what the game cannot run without: row counts, the keys other
// parts look up, references between sheets, and the authoring rules of the tier, unlock and pass
// tables. Returns one readable line per problem ("PromotionInfo[12]: costume \"x\" is not in
// CostumeInfo"); empty means the sheets are fit to play.

#include "core/GameData.h"

#include <string>
#include <vector>

std::vector<std::string> CheckSheets(const GameData::Tables& tables);
