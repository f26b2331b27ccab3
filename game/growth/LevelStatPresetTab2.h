#pragma once
// The combined-preset screen's marker for its level-stat tab row; it has neither fields nor behaviour.

#include "engine/Component.h"

class LevelStatPresetTab2 : public engine::Component {};
