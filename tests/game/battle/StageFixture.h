#pragma once
// A headless battle: the shipped sheets, the game state, the stat model and the battle scene
// built from its data, with the player's record set before the scene starts.
//
//   StageFixture f;
//   f.record().maxStageIndex = 60;
//   f.Enter();                      // loads the battle scene; the map controller enters the stage
//   f.Run(1.0);                     // spawn points fill 0.5 s after the set-up

#include "battle/BattleWorld.h"
#include "battle/MapController.h"
#include "battle/Monster.h"
#include "battle/MonsterSpawn.h"
#include "battle/StageLinks.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameScenes.h"
#include "data/DataController.h"

#include "support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <vector>

class StageFixture {
public:
    explicit StageFixture(std::uint64_t seed = 1) : tw(seed) {
        tw.Add<GameData>("GameData");
        game = &tw.Add<GameController>("GameController");
        dc = &tw.Add<DataController>("DataController");
        dc->gameObject().DontDestroyOnLoad();
        if (dc->BuildLookupTables(GameData::tables())) ADD_FAILURE() << "lookup tables";
        dc->SetAbilityIntro();
        record().isFirstStart = true;
        tw.world().Scenes().Register(GameScenes::Battle, "battle", [] { BattleWorld::Build(); });
    }

    PlayerData& record() { return DataController::playerData(); }
    MapController& map() { return *MapController::Instance(); }
    StageLinks::Record& links() { return StageLinks::record(); }

    // Loads the battle scene and runs its first frame (the controller's Start enters nowMap).
    void Enter() {
        tw.world().Scenes().LoadScene(GameScenes::Battle);
        tw.Step(2);
    }
    void Run(double seconds) { tw.Run(seconds); }
    void Step(int frames = 1) { tw.Step(frames); }

    // Living monsters of the field, in creation order.
    std::vector<Monster*> Living(bool bosses = false) {
        std::vector<Monster*> out;
        for (Monster* m : AllMonsters())
            if (!m->isDead && m->isBoss == bosses) out.push_back(m);
        return out;
    }
    std::vector<Monster*> AllMonsters() {
        std::vector<Monster*> out;
        engine::World& w = tw.world();
        for (const char* key : {"StageMap"}) {
            engine::GameObject* root = w.Find(key);
            if (!root) continue;
            for (Monster* m : root->GetComponentsInChildren<Monster>()) out.push_back(m);
        }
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

    TestWorld tw;
    GameController* game = nullptr;
    DataController* dc = nullptr;
};
