#pragma once
// A bar of lockable tabs over one page each: a locked tab only says why.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}
class Tab;

class TabManager : public engine::Component {
public:
    // An index outside the bar does nothing.
    void OnClickTab(int index);

    std::vector<Tab*> Tabs;
    std::vector<engine::GameObject*> Panels;   // one page per tab
};
