/*
 * Forwards a few start-up calls to their managers and keeps a tally of them. Each call is recorded
 * first and then passed on if the manager exists, so the tally grows either way. The tally belongs
 * to the engine world, not to this class.
 */
#include "startup/StartUpSeams.h"

#include "battle/MapController.h"
#include "core/GameScenes.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "data/DataController.h"
#include "startup/StoryManager.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <memory>

// Created on first request and held by the world, so a fresh world starts from zero.
StartUpSeams::Calls& StartUpSeams::Of(engine::World& world) {
    if (auto* calls = world.Service<Calls>()) return *calls;
    return world.SetService(std::make_shared<Calls>());
}

StartUpSeams::Calls& StartUpSeams::Current() {
    return Of(engine::World::Current());
}

void StartUpSeams::Toast(const std::string& text) {
    Current().toasts.push_back(text);
    // Without a notification manager the text goes to the log instead of being lost.
    if (auto* toasts = NotificationManager::Instance())
        toasts->SetNoti(text);
    else
        engine::Debug::Log("toast: " + text);
}

void StartUpSeams::StartIntroBGM() {
    ++Current().introBgm;
    if (auto* sound = SoundManager::Instance()) sound->StartIntroBGM();
}

void StartUpSeams::DespawnAll() {
    ++Current().despawnAll;
    if (auto* pools = ObjectPoolManager::Instance()) pools->DespawnAll(true);
}

void StartUpSeams::MapStartGame() {
    ++Current().mapStartGame;
    if (auto* map = MapController::Instance()) map->StartGame();
}
