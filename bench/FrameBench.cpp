// One frame of a busy scene: 1,000 active components, each with an Update and a running
// routine, and 1,000 delayed calls waiting. Goal: under 50 µs a frame in the release build.

#include "engine/GameObject.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

class Busy : public engine::Component {
public:
    void Update() override { ++updates; }
    engine::Routine Tick() {
        while (true) {
            ++ticks;
            co_await engine::Seconds(0.1f);
        }
    }
    int updates = 0, ticks = 0;
};

void BM_FrameWithThousandComponents(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
    std::filesystem::path dir = ::mkdtemp(pattern.data());
    {
        engine::WorldConfig config;
        config.dataDir = dir;
        engine::World world(config);
        std::vector<Busy*> all;
        for (int i = 0; i < 1000; ++i) {
            auto& busy = engine::GameObject::Create("busy").AddComponent<Busy>();
            busy.StartCoroutine(busy.Tick());
            busy.Invoke("later", 1e9f, [] {});
            all.push_back(&busy);
        }
        world.Frame();
        double updates = 0, ticks = 0;
        for (Busy* b : all) updates -= b->updates, ticks -= b->ticks;
        for (auto _ : state) world.Frame();
        for (Busy* b : all) updates += b->updates, ticks += b->ticks;
        state.counters["objects"] = static_cast<double>(world.objectCount());
        // What the frames really ran: every Update, and the routines as they came due.
        state.counters["updates_per_frame"] = benchmark::Counter(updates, benchmark::Counter::kAvgIterations);
        state.counters["routine_steps_per_frame"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithThousandComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
