#pragma once
// A copy of a skill loadout kept beside the combined-preset screen's tabs; it has no behaviour.

#include "engine/Component.h"

#include <array>

class SkillPresetTab : public engine::Component {
public:
    std::array<int, 4> selectSkillPreset{-1, -1, -1, -1};
};
