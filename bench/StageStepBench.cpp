// One fixed step of the normal stage with 60 monsters on the field: every monster probes its
// ground with two rays and moves, the physics steps, the character fights, and its target search
// queries the field once. The monsters are made too tough to fall, so all 60 live through the
// measurement; the counters give the living count at its start and its end. The second case adds
// four summoned creatures and strikes in flight: an orb and a missile volley every 0.6 s and a
// black hole every 4 s. The third keeps the creatures and puts area effects in flight instead:
// lightning bolts and lasers every 0.6 s, two judgments and a tornado every 2 s. Goal: under
// 200 µs a step in the release build.

#include "battle/BattleWorld.h"
#include "battle/CharacterHp.h"
#include "battle/DamageText.h"
#include "battle/Monster.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"
#include "skills/BallShooter.h"
#include "skills/DimensionShooter.h"
#include "skills/RangeSkill3.h"
#include "skills/SkillController.h"
#include "skills/SummonController.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

enum class Load { Field, Projectiles, Areas };

void RunField(benchmark::State& state, Load load) {
    const bool skills = load != Load::Field;
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    std::filesystem::path dir = ::mkdtemp(pattern.data());
    {
        engine::WorldConfig config;
        config.dataDir = dir;
        engine::World world(config);
        engine::GameObject::Create("GameData").AddComponent<GameData>();
        engine::GameObject::Create("GameController").AddComponent<GameController>();
        auto& dc = engine::GameObject::Create("DataController").AddComponent<DataController>();
        (void)dc.BuildLookupTables(GameData::tables());
        dc.SetAbilityIntro();
        DataController::playerData().isFirstStart = true;
        if (skills) DataController::playerData().equipSummon = {0, 1, 2, 3};
        if (!BattleWorld::Build()) {
            state.SkipWithError("battle data missing");
            return;
        }
        for (int i = 0; i < 60; ++i) world.Frame();   // the stage's own ten monsters come
        engine::GameObject* stage = world.Find("StageMap");
        ObjectPoolManager& pools = *ObjectPoolManager::Instance();
        for (int i = 0; i < 50; ++i) {
            engine::GameObject* m = pools.Spawn("m1", stage);
            if (!m) {
                state.SkipWithError("no monster pool");
                return;
            }
            const bool platform = i % 5 == 0;
            const float x = platform ? -12.0f + static_cast<float>(i % 7) : -19.0f + static_cast<float>(i) * 0.76f;
            m->transform().SetPosition({x, platform ? 4.0f : 0.0f, 0});
            m->GetComponent<Monster>()->SetMonsterInfo(false);
        }
        auto living = [stage] {
            int n = 0;
            for (Monster* m : stage->GetComponentsInChildren<Monster>())
                if (!m->isDead && m->gameObject().activeInHierarchy()) ++n;
            return n;
        };
        // Monsters that cannot fall and a character that cannot die (a defeat sets the stage up
        // again with ten new monsters): the field keeps its 60.
        for (Monster* m : stage->GetComponentsInChildren<Monster>()) m->hp = m->nowHp = BigValue(1e300);
        if (CharacterHp* character = CharacterHp::Instance()) character->invincibility = true;
        state.counters["monsters_at_start"] = living();
        int found = 0, step = 0;
        for (auto _ : state) {
            SkillController* cycle = SkillController::Instance();
            if (load == Load::Projectiles && step % 30 == 0) {
                BallShooter::Instance()->Shot(12);
                DimensionShooter::Instance()->Shot(15);
            }
            if (load == Load::Projectiles && step % 200 == 0) cycle->BlackHole();
            if (load == Load::Areas && step % 30 == 0) cycle->LightningSkill();
            if (load == Load::Areas && step % 30 == 15) cycle->ScrollLaserSkill();
            if (load == Load::Areas && step % 100 == 0) {
                for (float x : {-3.0f, 3.0f}) {
                    engine::GameObject* judgment = pools.Spawn("DevilJudgment");
                    judgment->transform().SetPosition({x, 0, 0});
                    judgment->SetActive(true);
                    judgment->GetComponent<RangeSkill3>()->Cast();
                }
                cycle->Tonado();
            }
            ++step;
            world.Frame(engine::Clock::kFixedDeltaTime);   // exactly one fixed step
            auto near = engine::Physics2D::OverlapCircleAll({0, 1}, 7, engine::LayerBit(8) | engine::LayerBit(13));
            found += static_cast<int>(near.size());
            benchmark::DoNotOptimize(found);
        }
        state.counters["monsters_at_end"] = living();
        if (skills) {
            state.counters["summons"] = static_cast<double>(world.FindObjectsOfType<SummonController>().size());
            // The strikes' damage numbers on screen at the end (each lives a second): the step's
            // cost follows them, and they grow while the monsters gather round the character.
            state.counters["numbers_at_end"] = static_cast<double>(world.FindObjectsOfType<DamageText>().size());
        }
    }
    std::filesystem::remove_all(dir);
}

// A fixed number of steps: the field changes as it runs (the monsters gather round the character
// and each explosion meets more of them), so a step count the library picks by speed would make a
// faster step run longer and report part of its gain away. 2,500 steps is 50 s of play, about what
// the library would pick for the 200 µs goal.
constexpr benchmark::IterationCount kSteps = 2500;

void BM_StageFixedStepSixtyMonsters(benchmark::State& state) { RunField(state, Load::Field); }
BENCHMARK(BM_StageFixedStepSixtyMonsters)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

void BM_StageFixedStepWithSummonsAndStrikes(benchmark::State& state) { RunField(state, Load::Projectiles); }
BENCHMARK(BM_StageFixedStepWithSummonsAndStrikes)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

void BM_StageFixedStepWithSummonsAndAreaEffects(benchmark::State& state) { RunField(state, Load::Areas); }
BENCHMARK(BM_StageFixedStepWithSummonsAndAreaEffects)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

}  // namespace

BENCHMARK_MAIN();
