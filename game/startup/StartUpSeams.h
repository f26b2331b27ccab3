#pragma once
// SEAM: the few calls start-up and the story make of managers that other branches build
// (toasts, intro music, object pools, the map controller). Each call below forwards to that
// manager once it is merged here; until then it does the least the start-up roads need and
// records the call, so tests can read what was asked. Nothing else in the game calls this.

#include <string>
#include <vector>

namespace engine {
class World;
}

class StartUpSeams {
public:
    static void Toast(const std::string& text);       // NotificationManager::SetNoti
    static void StartIntroBGM();                      // SoundManager::StartIntroBGM
    static void DespawnAll();                         // ObjectPoolManager::DespawnAll(true)
    static void MapStartGame();                       // MapController::StartGame (the stage starts)

    struct Calls {
        std::vector<std::string> toasts;
        int introBgm = 0;
        int despawnAll = 0;
        int mapStartGame = 0;
    };
    static Calls& Of(engine::World& world);
    static Calls& Current();
};
