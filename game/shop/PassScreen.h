#pragma once
// The pass screen: the three passes (level, stage, newbie) behind a plain tab bar, each with
// its page tabs, progress, ten rungs of free and paid cells and the claim-all and buy buttons.

namespace engine {
class GameObject;
}

class PassScreen {
public:
    // Builds into the (still empty) pass panel.
    static void Build(engine::GameObject& panel);
};
