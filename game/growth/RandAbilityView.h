#pragma once
// One total row of the random-ability page: a stat's name and what the active preset's lines add.

#include "engine/Component.h"

namespace engine {
class Text;
}

class RandAbilityView : public engine::Component {
public:
    void SetAbilityInfo();

    int index = 0;   // a randomStatInfo row
    engine::Text* AbilityNameText = nullptr;
    engine::Text* AbilityRateText = nullptr;
};
