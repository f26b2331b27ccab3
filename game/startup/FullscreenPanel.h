#pragma once
// A menu button that opens a full-screen menu. The button object's name picks the menu's lock
// key and guide-mission unlock ("Shop", "Equip", "Guild", ...); other names open unchecked.

#include "engine/Component.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

class FullscreenPanel : public engine::Component {
public:
    FullscreenPanel() = default;
    explicit FullscreenPanel(engine::GameObject* panel) : Panel(panel) {}

    void OpenPanel();

    engine::GameObject* Panel = nullptr;

    struct Rule {
        std::string lockKey;
        int unlockIndex;
    };
    // The rule of a button name; none for an unlisted name.
    static std::optional<Rule> RuleOf(std::string_view objectName);
};
