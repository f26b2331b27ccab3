#pragma once
// The back key with no panel open: it opens the exit prompt. While one of DepthPanels is open
// that panel's own back key handling takes the press instead.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

class BackExit : public engine::Component {
public:
    engine::GameObject* ExitPanel = nullptr;
    std::vector<engine::GameObject*> DepthPanels;

    void Update() override;
};
