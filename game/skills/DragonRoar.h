#pragma once
// The roar of skill 7 (pooled "DevilRoar"): keeps the targets the cast picked, roars and lights
// its ground beams; the roar animation's event "DevilRoar" strikes them and shakes the camera.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <vector>

namespace engine {
class Collider2D;
}  // namespace engine

class DragonBeam;

class DragonRoar : public engine::Component {
public:
    static constexpr int kSkill = 7;

    void StartAttack(const std::vector<engine::Ref<engine::Collider2D>>& targets);
    void DevilRoar();

    float delayTextTime = 0.1f;
    int MaxHitCount = 10;
    std::vector<engine::Ref<engine::Collider2D>> hitMonsters;
    std::vector<DragonBeam*> DragonBeams;   // children of the roar

    void OnAnimationEvent(std::string_view name) override;

private:
    engine::Routine Beam();
};
