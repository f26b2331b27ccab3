// The headless normal stage as the game plays it: the battle scene with its interface, the
// character fighting with the basic attack, monsters dying and coming back, bosses called and
// fought, stages cleared. One iteration is a five-minute session from a fresh scene, as the
// speed swings with the course of the fight. Measured in game seconds simulated per wall-clock
// second, on one core (the frames run on the main thread only). Goal: at least 1,000 in the
// release build, with the basic attack alone and with the full loadout (every skill owned, the
// active preset rewritten every minute of game time so all fourteen take turns, summons 0-3 out).

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameScenes.h"
#include "data/DataController.h"
#include "skills/SkillController.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kSessionFrames = 300 * 60;   // five minutes of 1/60 s frames

void FullLoadout(PlayerData& pd);

struct Session {
    Session(const std::filesystem::path& dir, std::uint64_t seed, bool fullLoadout) : world(Config(dir, seed)) {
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
        if (fullLoadout) FullLoadout(pd);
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

// Every skill owned, four summons out; the active preset's four buttons move on through the
// fourteen skills.
void FullLoadout(PlayerData& pd) {
    for (SkillData& skill : pd.SkillDatas) skill.isOwn = true;
    pd.skillPreset_1 = {0, 1, 2, 3};
    pd.skillPreset_2 = {4, 5, 6, 7};
    pd.skillPreset_3 = {8, 9, 10, 11};
    pd.equipSummon = {0, 1, 2, 3};
    pd.summonSkillIndex = 3;
}

void NextPreset(PlayerData& pd, int minute) {
    std::vector<int> buttons;
    for (int b = 0; b < SkillController::kButtons; ++b) buttons.push_back((minute * 4 + b) % SkillController::kSkills);
    const int active = pd.combinePresetDatas.empty() ? 0 : pd.combinePresetDatas[0].skillPresetIndex;
    (active == 1 ? pd.skillPreset_2 : active == 2 ? pd.skillPreset_3 : pd.skillPreset_1) = buttons;
    if (SkillController* skills = SkillController::Instance()) skills->SetStageSkillPreset(false);
}

void RunSessions(benchmark::State& state, bool fullLoadout) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    std::filesystem::path dir = ::mkdtemp(pattern.data());
    double simulated = 0, stages = 0;
    std::uint64_t seed = 7;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(dir, seed++, fullLoadout);
        PlayerData& pd = DataController::playerData();
        state.ResumeTiming();
        const double before = session->world.ClockState().time;
        int minute = 0;
        for (int i = 0; i < kSessionFrames; ++i) {
            // A defeat switches auto-boss off; the player switches it on again.
            if (!pd.isAutoBoss) pd.isAutoBoss = true;
            if (fullLoadout && session->world.ClockState().time - before >= 60.0 * (minute + 1)) NextPreset(pd, ++minute);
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

void BM_NormalStageSession(benchmark::State& state) { RunSessions(state, false); }
BENCHMARK(BM_NormalStageSession)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NormalStageFullLoadout(benchmark::State& state) { RunSessions(state, true); }
BENCHMARK(BM_NormalStageFullLoadout)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
