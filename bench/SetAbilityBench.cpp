// One stat recomputation on the late-game fixture (every system in use), with the power display
// present. Hold-to-repeat upgrade buttons call it every 0.05 s. Goal: under 50 µs per
// recomputation in the release build.

#include "../tests/support/StatFixture.h"
#include "../tests/support/TestWorld.h"
#include "growth/PowerManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SetAbilityLateGame(benchmark::State& state) {
    TestWorld world;
    GameData::Tables sheets = StatFixture::Sheets();
    auto& dc = world.Add<DataController>("DataController");
    world.Add<PowerManager>("PowerManager");
    if (dc.BuildLookupTables(sheets)) {
        state.SkipWithError("fixture sheets refused");
        return;
    }
    StatFixture::ApplyRecord(StatFixture::Load("late.json"), DataController::playerData());
    int step = 0;
    for (auto _ : state) {
        // A level bought between calls, as a held upgrade button does.
        DataController::playerData().goldAttackLevel = 2000 + (++step & 1);
        dc.SetAbility();
        benchmark::DoNotOptimize(dc.atk);
    }
}
BENCHMARK(BM_SetAbilityLateGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
