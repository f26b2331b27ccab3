#pragma once
// The relic screen's tab bar: tab 0 normal, 1 advanced, 2 hextech relics, each over its page.
// A locked tab only shows its lock message.

#include "startup/TabManager.h"

class RelicTabManager final : public TabManager {};
