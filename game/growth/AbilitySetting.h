#pragma once
// A marker on a random-ability slot's widgets that names the slot view they belong to.

#include "engine/Component.h"

class RandAbility;

class AbilitySetting : public engine::Component {
public:
    RandAbility* Ability = nullptr;
};
