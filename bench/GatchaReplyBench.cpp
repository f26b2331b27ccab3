// The reply of a 30,000-draw summon: read and checked, granted to the staff ladder and grouped
// per item for the reveal, as the draw routine does on it. Goal: under 10 ms in the release build.

#include "data/RecordTypes.h"
#include "equipment/GatchaData.h"
#include "equipment/GatchaManager.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

void BM_GatchaReply30000(benchmark::State& state) {
    std::mt19937 rng(5);
    std::string body = "{\"draw\":[";
    for (int i = 0; i < 30000; ++i) body += (i ? "," : "") + std::to_string(static_cast<int>(rng() % 40));
    body += "],\"draw_exp\":30000,\"level\":11}";
    std::vector<EquipData> staff(44);
    for (auto _ : state) {
        auto reply = GatchaData::Read(body, 30000, 44, GatchaManager::kTopLevel);
        if (!reply) {
            state.SkipWithError(reply.error().c_str());
            break;
        }
        auto grouped = GatchaManager::GroupDraws(reply->draw);
        for (const auto& [item, n] : grouped) {
            staff[static_cast<std::size_t>(item)].isOwn = true;
            staff[static_cast<std::size_t>(item)].itemCount += n;
        }
        benchmark::DoNotOptimize(grouped.data());
    }
}
BENCHMARK(BM_GatchaReply30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
