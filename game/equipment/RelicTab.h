#pragma once
// Marks a page of the relic screen; it has no state and no behaviour of its own.

#include "engine/Component.h"

class RelicTab : public engine::Component {};
