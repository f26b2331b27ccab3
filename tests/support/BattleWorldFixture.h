#pragma once
// A headless battle on the real services: the shipped sheets, the game state and the stat model,
// the run-long managers the start-up scene makes (clock, web requests, sound, scene changer,
// pools), and the battle scene as the game builds it (interface, story, battle world), with the
// player's record set before the scene starts. With `server`, a loopback game server holds a
// test account and receives the saves.
//
//   BattleWorldFixture f;
//   f.record().maxStageIndex = 60;
//   f.Enter();                      // loads the battle scene; the map controller enters the stage
//   f.Run(1.0);                     // spawn points fill 0.5 s after the set-up
//
//   BattleWorldFixture f({.server = true});
//   ...
//   f.UploadTags();                 // the save tags the server received, once the replies are in

#include "battle/BattleWorld.h"
#include "battle/DropItem.h"
#include "battle/MapController.h"
#include "battle/Monster.h"
#include "battle/MonsterSpawn.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameScenes.h"
#include "core/MySceneManager.h"
#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "server/Server.h"
#include "startup/UIManager.h"

#include "support/TestWorld.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct BattleOptions {
    std::uint64_t seed = 1;
    bool server = false;   // a loopback game server with the account "tester01" signed in
};

class BattleWorldFixture {
public:
    explicit BattleWorldFixture(std::uint64_t seed = 1) : BattleWorldFixture(BattleOptions{.seed = seed}) {}
    explicit BattleWorldFixture(BattleOptions options) : server_(MakeServer(options)), tw(options.seed) {
        tw.Add<GameData>("GameData");
        game = &tw.Add<GameController>("GameController");
        dc = &tw.Add<DataController>("DataController");
        dc->gameObject().DontDestroyOnLoad();
        if (dc->BuildLookupTables(GameData::tables())) ADD_FAILURE() << "lookup tables";
        dc->SetAbilityIntro();
        record().isFirstStart = true;
        clock = &tw.Add<TimeManager>("TimeManager");
        sound = &tw.Add<SoundManager>("SoundManager");
        tw.Add<MySceneManager>("MySceneManager");
        pools = &tw.Add<ObjectPoolManager>("ObjectPoolManager");
        if (server_) {
            // Without a server there is no request manager either: a failed request would
            // pause the game behind the reconnect panel.
            tw.Add<WebRequestManager>("WebRequestManager");
            DataController::set_user_id("tester01");
            DataController::set_inside_id("device01");
            record().nickname = "테스터";
            // Past its first time check today, so a check resets nothing of the day.
            record().lastYoil = 1;
            record().lastResetDate = "2026-12-21";
            record().event_index = clock->event_index;      // and of this build's event generations
            record().event_index2 = clock->event_index2;
        }
        GameScenes::Register(tw.world());
    }

    PlayerData& record() { return DataController::playerData(); }
    MapController& map() { return *MapController::Instance(); }
    UIManager& ui() { return *UIManager::Instance(); }
    engine::GameObject& Panel(EnumManager::UI_Panels panel) { return *ui().Panel(panel); }
    gameserver::Server& server() { return *server_; }

    // Loads the battle scene and runs its first frame (the controller's Start enters nowMap); the
    // clock's timers run from then on, as after the start-up scene.
    void Enter() {
        tw.world().Scenes().LoadScene(GameScenes::Battle);
        tw.Step(2);
        clock->StartGameTime();
    }
    void Run(double seconds) { tw.Run(seconds); }
    void Step(int frames = 1) { tw.Step(frames); }

    // The save tags the server received, after every request in flight got its reply. The game
    // stands still meanwhile (time scale 0), so the battle is where it was.
    std::vector<std::string> UploadTags() {
        if (!server_) return {};
        Settle();
        return server_->UploadTags();
    }
    // Frames until every request in flight has its reply (8 s of wall time at most); the game
    // stands still meanwhile. `eachFrame` runs after every frame (a test watching toasts looks
    // at them there).
    void Settle(const std::function<void()>& eachFrame = {}) {
        const float scale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
        auto& http = platform::HttpClient::Current();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        int idle = 0;
        while (idle < 3 && std::chrono::steady_clock::now() < limit) {
            tw.Step();
            if (eachFrame) eachFrame();
            idle = http.pending() == 0 ? idle + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine::Time::SetTimeScale(scale);
    }
    int Uploads(const std::string& tag) {
        int n = 0;
        for (const std::string& t : UploadTags()) n += t == tag;
        return n;
    }
    int ActiveCount(const std::string& key) const { return pools->GetActiveCount(key); }
    // The pickups on the field, in the order they dropped.
    std::vector<DropItem*> Drops() const {
        std::vector<DropItem*> out;
        for (engine::GameObject* o : pools->pool()->ActiveObjects("DropItem"))
            if (auto* drop = o->GetComponent<DropItem>()) out.push_back(drop);
        return out;
    }

    // Living monsters of the field, in creation order.
    std::vector<Monster*> Living(bool bosses = false) {
        std::vector<Monster*> out;
        for (Monster* m : AllMonsters())
            if (!m->isDead && m->isBoss == bosses) out.push_back(m);
        return out;
    }
    std::vector<Monster*> AllMonsters() {
        std::vector<Monster*> out;
        engine::GameObject* root = tw.world().Find("StageMap");
        if (!root) return out;
        for (Monster* m : root->GetComponentsInChildren<Monster>()) out.push_back(m);
        return out;
    }
    // A hit large enough to kill anything of the early stages.
    void Kill(Monster& m) {
        dc->atk = BigValue(1e30);
        dc->penetration = BigValue(1e30);
        m.MonsterHit(1, 1, 0.1f, true, 0, 0, 0);
    }
    void KillAll() {
        for (Monster* m : Living()) Kill(*m);
    }

private:
    static std::unique_ptr<gameserver::Server> MakeServer(const BattleOptions& options) {
        if (!options.server) {
            // Nothing listens there: the clock's checks fail at once and nothing is saved.
            GameController::buildServerUrl = "http://127.0.0.1:1/";
            return nullptr;
        }
        auto server = std::make_unique<gameserver::Server>();
        server->Start();
        server->SetTime("2026-12-21 10:00:00");
        server->PutAccount("tester01", "테스터", "device01");
        GameController::buildServerUrl = server->baseUrl();
        return server;
    }

    std::unique_ptr<gameserver::Server> server_;   // outlives the world and its requests

public:
    TestWorld tw;
    GameController* game = nullptr;
    DataController* dc = nullptr;
    TimeManager* clock = nullptr;
    SoundManager* sound = nullptr;
    ObjectPoolManager* pools = nullptr;
};
