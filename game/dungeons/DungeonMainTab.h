#pragma once
// The 던전 menu's two tabs (key dungeons, challenges); the router switches the pages and marks
// the chosen tab.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}

class DungeonMainTab : public engine::Component {
public:
    void Tab(int index);   // the tab buttons

    std::vector<engine::GameObject*> Panels;
    std::vector<engine::Image*> TabImages;
    std::vector<engine::Text*> TabTexts;
};
