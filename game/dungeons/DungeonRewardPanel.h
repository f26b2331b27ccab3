#pragma once
// Marks the dungeon result panel's object; it has no behaviour of its own (DungeonRewardManager
// drives the panel).

#include "engine/Component.h"

class DungeonRewardPanel : public engine::Component {};
