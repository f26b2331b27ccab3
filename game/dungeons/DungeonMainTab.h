#pragma once
// The dungeon lobby's strip of main tabs (dungeons, challenges); the router switches it.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}

// Built so far: the tab switch through the router; the lobby pages are not built.
class DungeonMainTab : public engine::Component {
public:
    void OnClickTab(int index);   // the tab buttons

    std::vector<engine::GameObject*> Panels;
    std::vector<engine::Image*> TabImages;
    std::vector<engine::Text*> TabTexts;
};
