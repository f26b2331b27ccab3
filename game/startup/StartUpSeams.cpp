#include "startup/StartUpSeams.h"

#include "core/GameScenes.h"
#include "data/DataController.h"
#include "startup/StoryManager.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <memory>

StartUpSeams::Calls& StartUpSeams::Of(engine::World& world) {
    if (auto* calls = world.Service<Calls>()) return *calls;
    return world.SetService(std::make_shared<Calls>());
}

StartUpSeams::Calls& StartUpSeams::Current() {
    return Of(engine::World::Current());
}

void StartUpSeams::Toast(const std::string& text) {
    Current().toasts.push_back(text);
    engine::Debug::Log("toast: " + text);
}

void StartUpSeams::StartIntroBGM() {
    ++Current().introBgm;
}

void StartUpSeams::DespawnAll() {
    ++Current().despawnAll;
}

void StartUpSeams::MapStartGame() {
    ++Current().mapStartGame;
}

void StartUpSeams::InstallBattleEntry(engine::World& world) {
    Calls& calls = Of(world);
    if (calls.battleEntryInstalled) return;
    calls.battleEntryInstalled = true;
    world.Scenes().sceneLoaded.Add([](int index, engine::LoadSceneMode) {
        if (index != GameScenes::Battle) return;
        StoryManager& story = StoryManager::Build();
        if (!DataController::playerData().isFirstStart)
            story.SetStoryPanel();
        else
            MapStartGame();
    });
}
