// A reinforce-all confirm that takes the full 700 steps on a top staff, with its one stat
// recomputation and the refresh of the grid and the detail, inside the whole battle interface
// on the shipped sheets. Goal: under 1 ms in the release build.

#include "../tests/support/TestWorld.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "data/DataController.h"
#include "equipment/EquipManager.h"
#include "growth/PowerManager.h"
#include "startup/BattleInterface.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ReinforceAll700Steps(benchmark::State& state) {
    TestWorld world;
    world.Add<GameData>("GameData");
    GameData::Tables sheets = GameData::tables();
    for (auto& row : sheets.equipInfo)
        if (row.equipType == "staff" && row.index == 40) row.limitLv = 1 << 30;   // no cap within reach
    world.Add<GameController>("GameController");
    auto& dc = world.Add<DataController>("DataController");
    world.Add<PowerManager>("PowerManager");
    if (dc.BuildLookupTables(sheets)) {
        state.SkipWithError("sheets refused");
        return;
    }
    BattleInterface::Build();
    engine::GameObject* panel = UIManager::Instance()->Panels[static_cast<std::size_t>(EnumManager::UI_Panels::EquipPanel)];
    panel->SetActive(true);
    auto& screen = *panel->GetComponent<EquipManager>();
    EquipData& staff = DataController::playerData().StaffDatas[40];
    staff.isOwn = true;
    screen.NavMenuOpen(0);
    screen.SelectItem("staff", 40);
    world.Step();

    for (auto _ : state) {
        state.PauseTiming();
        staff.level = 0;
        DataController::playerData().gemData.reinforceStone = 1e15;
        world.Step();   // toasts and effects of the last press go back to their pools
        state.ResumeTiming();
        screen.MaxReinforce();
        benchmark::DoNotOptimize(staff.level);
    }
    if (staff.level != EquipManager::kMaxReinforceSteps) state.SkipWithError("the press did not take 700 steps");
}
BENCHMARK(BM_ReinforceAll700Steps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
