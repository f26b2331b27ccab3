#pragma once
// The moving floor of an elevator link: it waits `wait` seconds at each stop, then rides to
// the next one at `speed` (back and forth along the list), carrying the agents that stand on it
// while they cross its link. Game time.

#include "engine/Component.h"

#include <vector>

namespace engine {

class PathMap;

class ElevatorPlatform : public Component {
public:
    std::vector<float> stops;          // heights of the floors it serves
    float speed = 2;                   // world units per second
    float wait = 1;                    // seconds at each stop
    float width = 2;

    bool atRest() const { return resting_; }
    int stopIndex() const { return stop_; }

    void Bind(PathMap& map, int link) { map_ = &map; link_ = link; }
    void OnEnable() override;
    void Update() override;

private:
    PathMap* map_ = nullptr;
    int link_ = -1;
    int stop_ = 0;
    int step_ = 1;                     // +1 up the list, -1 back down
    bool resting_ = true;
    float waited_ = 0;
};

}  // namespace engine
