#pragma once
// Hides a slider's handle while the value is below a threshold.

#include "engine/Component.h"

namespace engine {
class GameObject;
class Slider;
}

class HandleControll : public engine::Component {
public:
    engine::Slider* Slider = nullptr;
    engine::GameObject* HandleObject = nullptr;
    float disableValue = 0;

    void Update() override;
};
