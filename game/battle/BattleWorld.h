#pragma once
// The battle scene's world, built from data: the 13 map roots of assets/maps/battle.json (ground,
// platforms, path graph, camera bounds, start points; the normal stage's spawn points, boss point
// and region pictures), the monster and boss templates "m1".."m30" and "b1".."b30" of
// assets/monsters/monsters.json with their hit-point bar and effects, the stage widgets the map
// controller drives, and the managers of the battle.
//
//   world.Scenes().Register(GameScenes::Battle, "battle", [] { BattleWorld::Build(); });

#include "engine/World.h"

#include <string>

class MapController;

class BattleWorld {
public:
    static constexpr const char* kMapData = "maps/battle";
    static constexpr const char* kMonsterData = "monsters/monsters";

    // Builds the scene into the current world; false (logged) when its data cannot be read, in
    // which case nothing of the battle is built.
    static bool Build();
    // The templates alone (Build registers them too).
    static bool RegisterTemplates();
    // Registers a template and sets up its pool (when the pools are there).
    static void Pooled(const std::string& key, engine::World::Builder build);
    // The same for a pool that holds at most `maxOut` instances: past that the oldest out is taken back.
    static void Pooled(const std::string& key, engine::World::Builder build, int maxOut);
};
