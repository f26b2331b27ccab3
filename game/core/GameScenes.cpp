/*
 * Ties each scene index and name to a function that fills that scene, which itself only forwards
 * to Build calls, run for battle in the order interface, story, world.
 */
#include "core/GameScenes.h"

#include "battle/BattleWorld.h"
#include "core/GameController.h"
#include "battle/BattleWorld.h"
#include "startup/BattleInterface.h"
#include "startup/StartUpScene.h"
#include "startup/StoryManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void GameScenes::Register(engine::World& world) {
    world.Scenes().Register(StartUp, "startup", &GameScenes::BuildStartUp);
    world.Scenes().Register(Battle, "battle", &GameScenes::BuildBattle);
}

void GameScenes::BuildStartUp() {
    StartUpScene::Build();
}

void GameScenes::BuildBattle() {
    BattleInterface::Build();
    StoryManager::Build();   // before the map controller's first frame, which may open it
    BattleWorld::Build();
}
