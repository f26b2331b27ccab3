#pragma once
// A button handler for features that are not open yet.

#include "engine/Component.h"

class PrepareButton : public engine::Component {
public:
    void OnClick();
};
