#pragma once
// On a panel the back key closes, after every ordinary step of the frame: unless one of the
// panels that can sit above it is open, it closes its panel (a full-screen one also turns the
// battle cameras back on, drops a costume preview and runs the time-store check). One press
// closes one panel, however many are stacked.

#include "engine/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

class BackKey : public engine::Component {
public:
    BackKey() = default;
    BackKey(std::vector<engine::GameObject*> depthPanels, bool fullPanel)
        : DepthPanels(std::move(depthPanels)), isFullPanel(fullPanel) {}

    std::vector<engine::GameObject*> DepthPanels;
    bool isFullPanel = false;

    // Takes this frame's back press; false when something has already acted on it.
    static bool ClaimPress();

    void LateUpdate() override;
};
