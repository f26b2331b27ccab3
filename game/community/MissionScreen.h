#pragma once
// The mission panel's contents: the three tabs, each tab's header and rows.

#include "engine/Math.h"

namespace engine {
class GameObject;
}
class GatchaMission;
class MissionManager;

class MissionScreen {
public:
    // Builds into the (still empty) mission panel and puts the panel's MissionManager on it.
    static MissionManager& Build(engine::GameObject& panel);
    // A repeat mission's row on the equipment summon screen ("GatchaMission" + index under `page`).
    static GatchaMission& BuildGatchaRow(engine::GameObject& page, int index, engine::Vector2 pos);
};
