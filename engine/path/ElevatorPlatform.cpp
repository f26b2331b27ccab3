/*
 * Each frame Update either counts the rest at a stop or moves the platform's y towards the current
 * stop, shifting its riders by the same amount. OnEnable and each arrival restart the wait. Riders
 * are found through the map given to Bind; without one the platform still moves but carries
 * nobody.
 */
#include "engine/path/ElevatorPlatform.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/path/PathAgent.h"
#include "engine/path/PathMap.h"

#include <cmath>

namespace engine {

void ElevatorPlatform::OnEnable() {
    resting_ = true;
    waited_ = 0;
}

void ElevatorPlatform::Update() {
    if (stops.empty()) return;
    const float dt = Time::deltaTime();
    if (resting_) {
        waited_ += dt;
        if (waited_ < wait || stops.size() < 2) return;
        // At the last of three stops, 2 + 1 reaches 3, so the step turns to -1 and the next stop
        // is 1.
        if (stop_ + step_ < 0 || stop_ + step_ >= static_cast<int>(stops.size())) step_ = -step_;
        stop_ += step_;
        resting_ = false;
    }
    Vector3 p = transform().position();
    float target = stops[static_cast<std::size_t>(stop_)];
    float y = Mathf::MoveTowards(p.y, target, speed * dt);
    float dy = y - p.y;
    // Riders first, while they still stand level with the floor.
    if (map_ && dy != 0)
        for (PathAgent* a : map_->agents())
            if (a->linkIndex() == link_) {
                Vector2 q = a->position();
                if (std::fabs(q.y - p.y) < 0.1f && std::fabs(q.x - p.x) <= width * 0.5f + 0.01f) a->SetPosition({q.x, q.y + dy});
            }
    transform().SetPosition({p.x, y, p.z});
    if (y == target) {
        resting_ = true;
        waited_ = 0;
    }
}

}  // namespace engine
