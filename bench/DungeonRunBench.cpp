// Dungeon fights as the game plays them, each from a fresh battle scene until it ends: a mine run
// (the character fighting its 27 monsters and its boss; a clear, a time out or a death) and a
// 60 s world-boss fight (the character attacking the dragon that cannot die) until the result
// panel opens, and a level-0 guild siege (waves of 24 monsters and bosses for its 60 s clock)
// until the siege ends. Measured in game seconds simulated per wall-clock second, on one core.
// Goal: at least 1,000 in the release build.

#include "battle/CharacterHp.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameScenes.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonRewardManager.h"
#include "dungeons/GuildDungeon.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kRunLimitFrames = 90 * 60;   // a run ends by its 60 s clock; this is a safety net

struct Session {
    Session(const std::filesystem::path& dir, std::uint64_t seed, EnumManager::Maps map) : world(Config(dir, seed)) {
        engine::GameObject::Create("GameData").AddComponent<GameData>();
        // The clock's 0.1 s tick drives every fight's clock.
        engine::GameObject& clock = engine::GameObject::Create("TimeManager");
        auto& time = clock.AddComponent<TimeManager>();
        clock.DontDestroyOnLoad();
        engine::GameObject& game = engine::GameObject::Create("GameController");
        auto& state = game.AddComponent<GameController>();
        game.DontDestroyOnLoad();
        auto& holder = engine::GameObject::Create("DataController");
        auto& dc = holder.AddComponent<DataController>();
        holder.DontDestroyOnLoad();
        (void)dc.BuildLookupTables(GameData::tables());
        PlayerData& pd = DataController::playerData();
        pd.isFirstStart = true;
        pd.gemData.stoneKey = 5;
        // Above any score of the fight: the result opens without a ranking upload.
        pd.bossMaxDamage = BigValue::FromParts(1, 900);
        // A character that can clear the first levels: the gold stats of a mid-game player.
        pd.goldAttackLevel = pd.goldHpLevel = pd.goldDefLevel = pd.goldpenetLevel = 2000;
        dc.SetAbilityIntro();
        pd.guildDungeonIndex2 = 0;
        state.nowMap = map;
        GameScenes::Register(world);
        world.Scenes().LoadScene(GameScenes::Battle);
        world.Frame();
        world.Frame();
        time.StartGameTime();
        // The world boss's breath grows past any character: kept standing, it fights the 60 s.
        if (map == EnumManager::Maps::RealWorldBoss)
            if (CharacterHp* hp = CharacterHp::Instance()) hp->hp = hp->nowHp = BigValue(1e300);
    }
    static engine::WorldConfig Config(const std::filesystem::path& dir, std::uint64_t seed) {
        engine::WorldConfig config;
        config.dataDir = dir;
        config.seed = seed;
        return config;
    }
    engine::World world;
};

// One run per iteration on `map` from a fresh scene, until `done()` says the run ended; `after`
// reads the ended run and answers what its counter adds up.
template <class Done, class After>
void PlayRuns(benchmark::State& state, EnumManager::Maps map, const char* counter, Done done, After after) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    std::filesystem::path dir = ::mkdtemp(pattern.data());
    double simulated = 0, total = 0;
    std::uint64_t seed = 11;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(dir, seed++, map);
        const int results = DungeonRewardManager::results, cleared = DungeonRewardManager::clears,
                  ended = GuildDungeon::ended;
        state.ResumeTiming();
        const double before = session->world.ClockState().time;
        for (int i = 0; i < kRunLimitFrames && !done(results, ended); ++i) session->world.Frame();
        simulated += session->world.ClockState().time - before;
        state.PauseTiming();
        total += after(cleared);
        session.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters[counter] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(dir);
}

// The fights that end on the result panel.
void RunFights(benchmark::State& state, EnumManager::Maps map) {
    PlayRuns(
        state, map, "clears", [](int results, int) { return DungeonRewardManager::results != results; },
        [](int cleared) { return static_cast<double>(DungeonRewardManager::clears - cleared); });
}
void BM_MineRun(benchmark::State& state) {
    RunFights(state, EnumManager::Maps::ReinforceStoneDungeon);
}
BENCHMARK(BM_MineRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorldBossFight(benchmark::State& state) {
    RunFights(state, EnumManager::Maps::RealWorldBoss);
}
BENCHMARK(BM_WorldBossFight)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SiegeRun(benchmark::State& state) {
    PlayRuns(
        state, EnumManager::Maps::GuildDungeon, "score", [](int, int ended) { return GuildDungeon::ended != ended; },
        [](int) {
            GuildDungeon* siege = GuildDungeon::Instance();
            return siege ? siege->score.ToDouble() : 0.0;
        });
}
BENCHMARK(BM_SiegeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
