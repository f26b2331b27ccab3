#pragma once
// A menu button's opener and closer of one panel. The button object's name picks its
// menu-lock rule ("Attendance", "Roulette", "Post"); any other name opens without checks.

#include "engine/Component.h"

#include <string>

namespace engine {
class GameObject;
}

class ShowPanel : public engine::Component {
public:
    ShowPanel() = default;
    ShowPanel(engine::GameObject* panel, bool fullPanel) : Panel(panel), isFullPanel(fullPanel) {}

    void Show();
    void Close();

    engine::GameObject* Panel = nullptr;
    bool isFullPanel = false;      // the panel covers the whole battle view

    // True (after the first lock message as a toast) when the remote lock list holds `key`.
    static bool IsMenuLocked(const std::string& key);
};
