#pragma once
// A button handler: straight into the normal stage of the battle scene, without the fade and
// without returning pooled objects.

#include "engine/Component.h"

class SceneController : public engine::Component {
public:
    void MoveScene();
};
