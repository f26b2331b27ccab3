#pragma once
// The dungeon lobby's strip of main tabs (dungeons, challenges); the router switches it.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}

class DungeonMainTab : public engine::Component {
public:
    void OnClickTab(int index);   // the tab buttons

    std::vector<engine::GameObject*> Panels;
    std::vector<engine::Image*> TabImages;
    std::vector<engine::Text*> TabTexts;
};
