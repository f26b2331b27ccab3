// A hundred gold-stat purchases through the press path with the gold-stat tab shown: each one
// pays, recomputes every stat on the late-game fixture, refreshes the power display and the 13
// shown panels (the currency event), spawns the upgrade effect and reports to the guide. The
// argument is the buy step (1, 10, 100). Goal: under 5 ms per hundred at x1 and x10 in the
// release build.

#include "../tests/support/StatFixture.h"
#include "../tests/support/TestWorld.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "startup/BattleInterface.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

#include <benchmark/benchmark.h>

namespace {

engine::GameObject* Below(engine::GameObject& at, const std::string& name) {
    for (auto* child : at.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (auto* found = Below(child->gameObject(), name)) return found;
    }
    return nullptr;
}

void BM_HundredPurchases(benchmark::State& state) {
    TestWorld world;
    world.Add<GameData>("GameData");
    // The late-game fixture for the recomputation, with the shipped gold-stat prices and caps
    // (the fixture's own rows stop at the levels the late record already holds).
    GameData::Tables sheets = StatFixture::Sheets();
    sheets.statInfo = GameData::tables().statInfo;
    world.Add<GameController>("GameController");
    // The save clock of the battle scene: within the bench's frozen game time every purchase
    // after the first meets the one-second gate, as in a hold.
    world.Add<WebRequestManager>("WebRequestManager");
    world.Add<TimeManager>("TimeManager");
    auto& dc = world.Add<DataController>("DataController");
    if (dc.BuildLookupTables(sheets)) {
        state.SkipWithError("fixture sheets refused");
        return;
    }
    StatFixture::ApplyRecord(StatFixture::Load("late.json"), DataController::playerData());
    BattleInterface::Build();
    world.Step();
    engine::GameObject& canvas = *world.world().Find("BattleCanvas");
    auto press = [&](const std::string& name) { Below(canvas, name)->GetComponent<engine::Button>()->Press(); };
    press("Ability");
    world.Step();
    press("AbilityTab0");
    const int step = static_cast<int>(state.range(0));
    press(step == 1 ? "AbilityRate0" : step == 10 ? "AbilityRate1" : "AbilityRate2");
    world.Step();
    auto* buy = Below(*Below(canvas, "AttackAbility"), "ReinforceButton")->GetComponent<engine::Button>();
    PlayerData& record = DataController::playerData();
    const int startLevel = record.goldAttackLevel;

    for (auto _ : state) {
        state.PauseTiming();
        record.goldAttackLevel = startLevel;
        record.gemData.gold = BigValue::FromParts(1, 300);
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) buy->Press();
        state.PauseTiming();
        if (record.goldAttackLevel != startLevel + 100 * step) state.SkipWithError("a purchase was refused");
        ObjectPoolManager::Instance()->DespawnPool("UpgradeEffect", true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HundredPurchases)->Name("HundredPurchases")->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
