#pragma once
// The level-stat reset: every level of the preset in use back to 0, free and without a question.
// It saves nothing itself; the next save of any cause carries the zeroed levels.

#include "engine/Component.h"

class ResetLevelStatButton : public engine::Component {
public:
    void ResetAbility();
};
