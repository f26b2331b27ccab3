#pragma once
// Analytics of this machine: nothing leaves it. The calls are recorded so the game's use of the
// service can be read back.

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace platform {

class Analytics {
public:
    static Analytics& Of(engine::World& world);

    void SetCollectionEnabled(bool enabled) { collectionEnabled = enabled; }
    void LogEvent(const std::string& name) { events.push_back(name); }

    bool collectionEnabled = false;
    std::vector<std::string> events;
};

}  // namespace platform
