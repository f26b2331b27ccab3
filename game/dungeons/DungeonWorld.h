#pragma once
// Builds what a dungeon or tower map root holds from the map data: its run manager, its spawn
// points (under the floors for the soul forest and the summon dungeon, the mine's boss point) and
// the run's labels and bars on the map's main interface root.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class GameObject;
}

class DungeonWorld {
public:
    // `kind`: the map kind of `root`; maps without a run are left alone.
    static void BuildMap(int kind, engine::GameObject& root, const nlohmann::json& map);
};
