#pragma once
// The vertical tab bars; they behave exactly as TabManager.

#include "startup/TabManager.h"

class LeftTabManager : public TabManager {};
