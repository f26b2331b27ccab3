#pragma once
// The mission panel's contents: the three tabs, each tab's header and rows.

namespace engine {
class GameObject;
}
class MissionManager;

class MissionScreen {
public:
    // Builds into the (still empty) mission panel and puts the panel's MissionManager on it.
    static MissionManager& Build(engine::GameObject& panel);
};
