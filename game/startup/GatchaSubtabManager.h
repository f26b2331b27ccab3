#pragma once
// The summon screen's group bar: choosing a group shows the type last shown in it.

#include "engine/Component.h"

class GatchaSubtabManager : public engine::Component {
public:
    void OnClickTab(int index);

    int subtabIndex = 0;

    void OnEnable() override;   // repeats the last choice
};
