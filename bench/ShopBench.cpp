// The shop's repeated costs: a new server day restoring the counters from a stored shopDataJson on
// the shipped purchase sheet, and one RefreshShopItem redrawing the largest page (the general
// page, 23 cells): goal under 0.5 ms each; the time store's icon check, run every second, with 200
// offers held: goal under 50 µs. Release build.

#include "../tests/support/TestWorld.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "shop/ShopData.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTabManager.h"
#include "shop/TimePackageManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"

#include <benchmark/benchmark.h>

namespace {

// A record whose counters went through a day of purchases and were saved as JSON text.
void StoreCounters() {
    DataController::shopData().shopDatas.clear();
    TimeManager::Instance()->SetShopData("none");
    for (ShopDataItem& counter : DataController::shopData().shopDatas) counter.buy_count /= 2;
    DataController::SaveShopData();
}

void BM_NewDayRestoresTheCounters(benchmark::State& state) {
    TestWorld world;
    world.Add<GameData>("GameData");
    world.Add<GameController>("GameController");
    world.Add<DataController>("DataController");
    auto& clock = world.Add<TimeManager>("TimeManager");
    StoreCounters();
    for (auto _ : state) {
        state.PauseTiming();
        DataController::shopData().shopDatas.clear();   // as after a load: rebuilt from the text
        state.ResumeTiming();
        clock.SetShopData("day");
        benchmark::DoNotOptimize(DataController::playerData().shopDataJson.size());
    }
    state.counters["counters"] = static_cast<double>(DataController::shopData().shopDatas.size());
}
BENCHMARK(BM_NewDayRestoresTheCounters)->Unit(benchmark::kMicrosecond);

void BM_RefreshTheGeneralPage(benchmark::State& state) {
    TestWorld world;
    world.Add<GameData>("GameData");
    world.Add<GameController>("GameController");
    world.Add<DataController>("DataController");
    world.Add<TimeManager>("TimeManager");
    StoreCounters();
    auto& canvas = engine::UI::NewCanvas("Canvas");
    auto& panel = engine::UI::NewRect("ShopPanel", canvas.gameObject(), {}, {720, 1280});
    auto& popups = engine::UI::NewRect("Popups", canvas.gameObject(), {}, {720, 1280});
    ShopScreen::Build(panel.gameObject(), popups.gameObject());
    panel.gameObject().GetComponent<ShopTabManager>()->OnClickTab(3);
    world.Step();
    for (auto _ : state) EventManager::Instance().RefreshShopItem();
}
BENCHMARK(BM_RefreshTheGeneralPage)->Unit(benchmark::kMicrosecond);

void BM_IconCheckWith200Offers(benchmark::State& state) {
    TestWorld world;
    world.Add<GameData>("GameData");
    world.Add<GameController>("GameController");
    world.Add<DataController>("DataController");
    auto& clock = world.Add<TimeManager>("TimeManager");
    auto& store = world.Add<TimePackageManager>("TimePackageManager");
    clock.currentTime = DateTime::Parse("2026-12-21 12:00:00");
    for (int i = 0; i < 200; ++i) store.AddTimePackage(i % 2 ? "dice" : "hextech_potion", "패키지");
    for (auto _ : state) store.CheckTimePackageIcon();
    state.counters["offers"] = static_cast<double>(DataController::timePackageData().datas.size());
}
BENCHMARK(BM_IconCheckWith200Offers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
