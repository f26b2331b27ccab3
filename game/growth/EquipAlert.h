#pragma once
// A marker on an equipment slot picture; it carries the slot's index and does nothing.

#include "engine/Component.h"

class EquipAlert : public engine::Component {
public:
    int equipIndex = 0;
};
