// Loading all 57 data sheets, in both modes. Goal: under 20 ms in the release build.

#include "core/GameData.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path TempDir() {
    // mkdtemp writes the generated name over the six X's in place, so the pattern has to be a
    // mutable string of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

void Load(benchmark::State& state, bool async) {
    std::filesystem::path dir = TempDir();
    for (auto _ : state) {
        engine::WorldConfig config;
        config.dataDir = dir;
        // Construction and teardown of the world fall inside the timed loop, so both count toward
        // the reported time.
        engine::World world(config);
        engine::GameObject::Create("GameData").AddComponent<GameData>(async);
        while (!GameData::DataLoaded() && GameData::State() != GameData::LoadState::Failed) world.Frame(0);
        // The wait above also ends on a failed load, so leaving it does not prove the sheets
        // arrived.
        if (!GameData::DataLoaded()) state.SkipWithError("the sheets did not load");
    }
    // Each world is destroyed at the end of its pass, so none still uses the directory here.
    std::filesystem::remove_all(dir);
}

void BM_LoadSheetsInstant(benchmark::State& state) { Load(state, false); }
void BM_LoadSheetsAsync(benchmark::State& state) { Load(state, true); }
BENCHMARK(BM_LoadSheetsInstant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSheetsAsync)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
