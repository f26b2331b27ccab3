#pragma once
// Looking at what is on screen, as the headless run's scripted player and its status line do.

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <string_view>

namespace app {

// The first active object of that name below `root`, depth first.
inline engine::GameObject* FindUnder(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name() == name && child->gameObject().activeInHierarchy()) return &child->gameObject();
        if (engine::GameObject* found = FindUnder(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace app
