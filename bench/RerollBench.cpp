// HundredRandAbilityRerolls: a hundred taps on the first random-ability slot's reroll with the
// random-ability tab shown: each one pays dice, draws, refreshes the slot, recomputes every stat
// on the late-game fixture, refreshes the eight total rows and the maximum hit points, and saves.
//
// HundredHextechRerolls: a hundred taps on the hextech reroll with the hextech tab shown: each
// one pays potions, draws the four slots, recomputes every stat, multiplies the totals of all 150
// stages and redraws the stage.
//
// Goal: under 5 ms per hundred each in the release build.

#include "../tests/support/StatFixture.h"
#include "../tests/support/TestWorld.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "startup/BattleInterface.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

engine::GameObject* Below(engine::GameObject& at, const std::string& name) {
    for (auto* child : at.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (auto* found = Below(child->gameObject(), name)) return found;
    }
    return nullptr;
}

// The battle interface on the late-game record, its growth screen on `tab`.
struct Screen {
    TestWorld world;
    GameData::Tables sheets;
    engine::GameObject* canvas = nullptr;

    bool Open(int tab) {
        world.Add<GameData>("GameData");
        sheets = StatFixture::Sheets();
        // The fixture's own stat rows; what it lacks comes from the shipped sheets.
        if (sheets.randomStatLockInfo.size() < 600) sheets.randomStatLockInfo = GameData::tables().randomStatLockInfo;
        if (sheets.hextechAbility.size() < 7) sheets.hextechAbility = GameData::tables().hextechAbility;
        sheets.hextechStatInfo = GameData::tables().hextechStatInfo;
        world.Add<GameController>("GameController");
        world.Add<WebRequestManager>("WebRequestManager");
        world.Add<TimeManager>("TimeManager");
        auto& dc = world.Add<DataController>("DataController");
        if (dc.BuildLookupTables(sheets)) return false;
        StatFixture::ApplyRecord(StatFixture::Load("late.json"), DataController::playerData());
        DataController::playerData().tutorialLevel = 99;
        BattleInterface::Build();
        world.Step();
        canvas = world.world().Find("BattleCanvas");
        Press("Ability");
        world.Step();
        Press("AbilityTab" + std::to_string(tab));
        world.Step();
        return true;
    }
    engine::Button* Button(const std::string& name, const std::string& under = {}) {
        engine::GameObject* at = under.empty() ? canvas : Below(*canvas, under);
        engine::GameObject* o = at ? Below(*at, name) : nullptr;
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    void Press(const std::string& name) {
        if (auto* b = Button(name)) b->Press();
    }
};

void BM_HundredRandAbilityRerolls(benchmark::State& state) {
    Screen screen;
    if (!screen.Open(3)) {
        state.SkipWithError("fixture sheets refused");
        return;
    }
    engine::Button* reroll = screen.Button("ResetButton", "RandAbility0");
    PlayerData& record = DataController::playerData();
    record.abilityStatSetting.assign(8, false);
    record.randAbilityCheckLevel_1 = record.randAbilityCheckLevel_2 = false;
    for (auto _ : state) {
        state.PauseTiming();
        record.gemData.dice = 1e6;
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) reroll->Press();
        state.PauseTiming();
        if (record.gemData.dice >= 1e6) state.SkipWithError("the rerolls were refused");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HundredRandAbilityRerolls)->Unit(benchmark::kMillisecond);

void BM_HundredHextechRerolls(benchmark::State& state) {
    Screen screen;
    if (!screen.Open(5)) {
        state.SkipWithError("fixture sheets refused");
        return;
    }
    engine::Button* reroll = screen.Button("HextechResetButton");
    PlayerData& record = DataController::playerData();
    record.stopHextechGrades.assign(5, false);   // no slot locks itself, so every tap rerolls
    for (auto _ : state) {
        state.PauseTiming();
        record.gemData.hextechPotion = 1e12;
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) reroll->Press();
        state.PauseTiming();
        if (record.gemData.hextechPotion >= 1e12) state.SkipWithError("the rerolls were refused");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HundredHextechRerolls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
