#pragma once
// One row of the combat-analysis panel: the skill's name, its damage with its share, and a bar.

#include "data/BigValue.h"

#include "engine/Component.h"

#include <string>

namespace engine {
class Slider;
class Text;
}  // namespace engine

class CombatAnalysisItem : public engine::Component {
public:
    // percentage is the share 0..1; an unknown skill index keeps the name shown.
    void SetCombatData(int skillIndex, const BigValue& damage, double percentage);
    // The name of a skill index; empty for an unknown one.
    static std::string SkillName(int skillIndex);

    engine::Text* SkillNameText = nullptr;
    engine::Text* SkillDamageText = nullptr;
    engine::Slider* SkillDamageSlider = nullptr;
};
