#pragma once
// The toast on the "Notification" template: shows the manager's current text whenever it
// becomes active, and goes back to its pool after its lifetime.

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
class World;
}

class Noti : public engine::Component {
public:
    static constexpr float kLifeTime = 2.0f;    // seconds of game time on screen

    engine::Text* text = nullptr;

    void OnEnable() override;

    // Registers the "Notification" template with the world.
    static void RegisterTemplate(engine::World& world);
    static engine::GameObject& Build(engine::GameObject* parent);
};
