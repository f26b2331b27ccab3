#pragma once
// One summon slot's spawner in the battle scene: on SpawnSummon it calls the creature of the
// grade the slot holds ("SummonSkill" + grade) where it stands.

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

class SummonSkill : public engine::Component {
public:
    static std::string TemplateName(int grade) { return "SummonSkill" + std::to_string(grade); }

    void SpawnSummon();

    int index = 0;                     // the slot 0..3
    engine::Vector3 SpawnPosition;     // where the last creature was placed

    void OnEnable() override;
    void OnDisable() override;
};
