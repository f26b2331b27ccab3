#pragma once
// The defeat panel: names the stage where the character fell.

#include "engine/Component.h"

namespace engine {
class Text;
}

class DiePanel : public engine::Component {
public:
    void SetStageInfo();

    engine::Text* StageInfoText = nullptr;

    void OnEnable() override { SetStageInfo(); }
};
