#include "core/GameScenes.h"

#include "battle/BattleWorld.h"
#include "core/GameController.h"
#include "startup/BattleInterface.h"
#include "startup/StartUpScene.h"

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
    // The interface first: the battle's pools, sounds and panels go through it.
    BattleInterface::Build();
    BattleWorld::Build();
}
