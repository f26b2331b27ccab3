#include "core/GameScenes.h"

#include "core/GameController.h"
#include "startup/BattleInterface.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void GameScenes::Register(engine::World& world) {
    world.Scenes().Register(StartUp, "startup", &GameScenes::BuildStartUp);
    world.Scenes().Register(Battle, "battle", &GameScenes::BuildBattle);
}

void GameScenes::BuildStartUp() {
    // The game-wide state is made once; a start-up scene loaded again finds it kept.
    if (!GameController::Instance()) engine::GameObject::Create("GameController").AddComponent<GameController>();
}

void GameScenes::BuildBattle() { BattleInterface::Build(); }
