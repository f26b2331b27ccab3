// The reply of a 30,000-draw aura summon: read and checked, granted to the aura record and sorted
// per item for the reveal, as the draw routine does on it. Goal: under 5 ms in the release build.

#include "companions/AuraGatchaManager.h"
#include "data/PlayerData.h"
#include "equipment/GatchaData.h"
#include "equipment/GatchaFlow.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <random>
#include <string>

namespace {

void BM_AuraSummonReply30000(benchmark::State& state) {
    std::mt19937 rng(5);
    std::string body = "{\"draw\":[";
    for (int i = 0; i < 30000; ++i) body += (i ? "," : "") + std::to_string(static_cast<int>(rng() % 32));
    body += "],\"draw_exp\":30000,\"level\":6}";
    PlayerData record;
    const GatchaSpec& spec = AuraGatchaManager::kSpec;
    for (auto _ : state) {
        auto reply = GatchaData::Read(body, 30000, CompanionGatcha::kItems, std::numeric_limits<int>::max());
        if (!reply) {
            state.SkipWithError(reply.error().c_str());
            break;
        }
        auto sorted = GatchaFlow::GroupDraws(reply->draw);
        for (const auto& [item, n] : sorted) {
            LadderEntry* e = spec.entry(record, item);
            e->isOwn = true;
            e->itemCount += n;
        }
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_AuraSummonReply30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
