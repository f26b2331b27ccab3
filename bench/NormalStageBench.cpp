// The headless normal stage as the game plays it: the battle scene with its interface, the
// character fighting with the basic attack, monsters dying and coming back, bosses called and
// fought, stages cleared. One iteration is a five-minute session from a fresh scene, as the
// speed swings with the course of the fight. Measured in game seconds simulated per wall-clock
// second, on one core (the frames run on the main thread only). Goal: at least 1,000 in the
// release build.

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameScenes.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kSessionFrames = 300 * 60;   // five minutes of 1/60 s frames

struct Session {
    explicit Session(const std::filesystem::path& dir, std::uint64_t seed) : world(Config(dir, seed)) {
        engine::GameObject::Create("GameData").AddComponent<GameData>();
        engine::GameObject& game = engine::GameObject::Create("GameController");
        game.AddComponent<GameController>();
        game.DontDestroyOnLoad();
        auto& holder = engine::GameObject::Create("DataController");
        auto& dc = holder.AddComponent<DataController>();
        holder.DontDestroyOnLoad();
        (void)dc.BuildLookupTables(GameData::tables());
        dc.SetAbilityIntro();
        PlayerData& pd = DataController::playerData();
        pd.isFirstStart = true;
        pd.isAutoBoss = true;
        GameScenes::Register(world);
        world.Scenes().LoadScene(GameScenes::Battle);
        world.Frame();
    }
    static engine::WorldConfig Config(const std::filesystem::path& dir, std::uint64_t seed) {
        engine::WorldConfig config;
        config.dataDir = dir;
        config.seed = seed;
        return config;
    }
    engine::World world;
};

void BM_NormalStageSession(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    std::filesystem::path dir = ::mkdtemp(pattern.data());
    double simulated = 0, stages = 0;
    std::uint64_t seed = 7;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(dir, seed++);
        PlayerData& pd = DataController::playerData();
        state.ResumeTiming();
        const double before = session->world.ClockState().time;
        for (int i = 0; i < kSessionFrames; ++i) {
            // A defeat switches auto-boss off; the player switches it on again.
            if (!pd.isAutoBoss) pd.isAutoBoss = true;
            session->world.Frame();
        }
        simulated += session->world.ClockState().time - before;
        stages += pd.maxStageIndex;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["max_stage"] = benchmark::Counter(stages, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NormalStageSession)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
