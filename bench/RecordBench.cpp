// The player record's upload text and the number formatting. Goal (release build): a full
// record to its upload text in under 2 ms. The text's size is reported as a counter.

#include "data/DataController.h"

#include <benchmark/benchmark.h>

namespace {

// A record with every array at full size and texts in every line, as a long-played account has.
PlayerData FullRecord() {
    PlayerData r;
    r.nickname = "마법사왕";
    r.gemData.gold = BigValue::FromParts(1.234567, 45);
    for (auto& preset : r.AbilityDataPresets)
        for (auto& line : preset.AbilityDatas) {
            line.statType = "criDmg";
            line.grade = "최상급";
            line.abilityRate = 12.75f;
        }
    for (auto& stage : r.HextechDatas)
        for (auto& slot : stage.ability) {
            slot.statType = "bossDmg";
            slot.gradeIndex = 3;
        }
    for (auto* ladder : {&r.StaffDatas, &r.BookDatas, &r.HatDatas, &r.RingDatas})
        for (auto& e : *ladder) e.level = 123, e.isOwn = true, e.itemCount = 4;
    for (std::size_t i = 0; i < r.isGetStagePass2.size(); i += 3) r.isGetStagePass2[i] = true;
    r.shopDataJson = R"({"shopDatas":[{"index":3,"itemCode":"dia_100","buy_count":2}]})";
    return r;
}

void BM_RecordToUploadText(benchmark::State& state) {
    PlayerData r = FullRecord();
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = DataController::UploadText(r);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["upload_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_RecordToUploadText)->Unit(benchmark::kMicrosecond);

void BM_UploadTextToRecord(benchmark::State& state) {
    std::string text = DataController::UploadText(FullRecord());
    for (auto _ : state) {
        auto r = DataController::ReadUploadText(text);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_UploadTextToRecord)->Unit(benchmark::kMicrosecond);

void BM_FormatNumberTwo(benchmark::State& state) {
    BigValue v = BigValue::FromParts(1.23456789, state.range(0));
    for (auto _ : state) {
        std::string s = DataController::FormatNumberTwo(v, true);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatNumberTwo)->Arg(8)->Arg(40)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
