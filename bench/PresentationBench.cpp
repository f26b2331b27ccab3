// The hot paths of the presentation services: a burst of pooled damage numbers spawned and
// returned, a frame stepping 500 running tweens (the damage numbers' peak), and a burst of 100
// battle sounds on the rotating sources.

#include "core/ObjectPoolManager.h"
#include "core/ObjectPoolTimer.h"
#include "core/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

using namespace engine;

namespace {

WorldConfig Config() {
    WorldConfig c;
    c.dataDir = std::filesystem::temp_directory_path() / "presentationbench";
    return c;
}

void BM_PoolSpawnAndReturn200(benchmark::State& state) {
    World world(Config());
    auto& pools = GameObject::Create("ObjectPoolManager").AddComponent<ObjectPoolManager>();
    // Gives the pool's name its recipe: a text object whose timer carries a lifeTime of 1.
    world.RegisterTemplate("DamageText", [](GameObject* p) -> GameObject& {
        auto& o = GameObject::Create("DamageText", p);
        o.AddComponent<ObjectPoolTimer>().lifeTime = 1;
        return o;
    });
    // The start size equals the burst, 200, and every round returns what it took, so the loop
    // measures reuse.
    pools.AddPool({.name = "DamageText", .startSize = 200});
    auto& parent = GameObject::Create("Canvas");
    std::vector<GameObject*> out(200);
    for (auto _ : state) {
        for (auto*& o : out) o = pools.Spawn("DamageText", &parent);
        pools.DespawnAll(false);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PoolSpawnAndReturn200);

// Times a single frame per iteration; starting and killing the tweens happens with the clock
// paused.
void BM_FrameWith500Tweens(benchmark::State& state) {
    World world(Config());
    std::vector<GameObject*> objects;
    for (int i = 0; i < 500; ++i) objects.push_back(&GameObject::Create("Text"));
    for (auto _ : state) {
        state.PauseTiming();
        // The duration of a million seconds keeps all 500 running through the measured frame.
        for (auto* o : objects) Tweens::MoveLocalY(o->transform(), 100, 1e6f).SetEase(Ease::OutExpo);
        // An untimed frame first, so the timed one steps tweens that are already under way.
        world.Frame();
        state.ResumeTiming();
        world.Frame();
        state.PauseTiming();
        // Without this each iteration would add 500 more tweens to those still running.
        for (auto* o : objects) Tweens::Kill(*o);
        world.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameWith500Tweens);

void BM_BurstOf100BattleSounds(benchmark::State& state) {
    World world(Config());
    auto& sound = GameObject::Create("SoundManager").AddComponent<SoundManager>();
    // Runs the first frame after the component is added outside the timing.
    world.Frame();
    for (auto _ : state) {
        // Cycles through clip indices 0 to 7: 0 to 3 are played 13 times, 4 to 7 12 times.
        for (int i = 0; i < 100; ++i) sound.PlayClip(i % 8, 0.5f);
        world.Frame();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_BurstOf100BattleSounds);

}  // namespace

BENCHMARK_MAIN();
