// A day away at stage index 600: SetRewardInfo(86400) counts 518,400 kills, makes 51,840
// five-draw material rounds and 5,184 three-draw piece rounds, credits everything and fills the
// popup. Goal: under 5 ms in the release build.

#include "../tests/support/TestWorld.h"

#include "community/OfflineManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "data/DataController.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OfflineRewardOneDay(benchmark::State& state) {
    TestWorld world;
    world.Add<GameData>("GameData");
    world.Add<GameController>("GameController");
    auto& dc = world.Add<DataController>("DataController");
    if (dc.BuildLookupTables(GameData::tables())) {
        state.SkipWithError("sheets refused");
        return;
    }
    PlayerData& record = DataController::playerData();
    record = PlayerData();
    record.maxStageIndex = 600;
    dc.SetAbility();
    auto& offline = world.Add<OfflineManager>("OfflineManager");
    for (auto _ : state) {
        if (!offline.SetRewardInfo(86400)) {
            state.SkipWithError("reward declined");
            break;
        }
        benchmark::DoNotOptimize(offline.goldCount);
    }
}
BENCHMARK(BM_OfflineRewardOneDay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
