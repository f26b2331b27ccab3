#pragma once
// The tab bar of the event screen: one tab per event board, the first selected when it starts.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class EventTabItem : public engine::Component {
public:
    void SetTabInfo(bool isSelect);
    engine::Image* TabImage = nullptr;
};

class EventTabManager : public engine::Component {
public:
    void Start() override;
    void SelectTab(int index);

    std::vector<EventTabItem*> Tabs;
    std::vector<engine::GameObject*> EventPanels;
};
