/*
 * Records the map kind before asking for the battle scene, so it is already set when that scene
 * starts. Without a GameController the scene is still loaded.
 */
#include "core/SceneController.h"

#include "core/GameController.h"
#include "core/GameScenes.h"

#include "engine/World.h"

void SceneController::MoveScene() {
    if (auto* game = GameController::Instance()) game->nowMap = EnumManager::Maps::NomalStage;
    engine::SceneLoader::LoadScene(GameScenes::Battle);
}
