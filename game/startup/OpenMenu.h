#pragma once
// A button that folds a menu open and shut. It starts as shut whatever the panel shows.

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class OpenMenu : public engine::Component {
public:
    OpenMenu() = default;
    explicit OpenMenu(engine::GameObject* menu) : MenuPanel(menu) {}

    void MenuButton();

    engine::GameObject* MenuPanel = nullptr;
    bool isOpened = false;

    void Awake() override { isOpened = false; }
};
