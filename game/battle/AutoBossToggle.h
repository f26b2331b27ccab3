#pragma once
// The auto-boss switch: shows the record's isAutoBoss, writes every change back to it, and
// follows ChangeAutoBoss.

#include "engine/Component.h"

namespace engine {
class Toggle;
}

class AutoBossToggle : public engine::Component {
public:
    void SetAutoInfo();                // handler of ChangeAutoBoss
    void OnValueChanged(bool isOn);

    engine::Toggle* autoToggle = nullptr;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
