// The big number's arithmetic. Goals (release build): add and multiply at 200 M operations a
// second or more (5 ns each).

#include "data/BigValue.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Eight independent chains, so the loop measures throughput rather than one chain's latency.
std::array<BigValue, 8> Operands() {
    std::array<BigValue, 8> v;
    // The parts rise together, from (1.0, 10) for the first chain to (3.59, 31) for the eighth, so
    // the benchmarks meet operands of different sizes.
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = BigValue::FromParts(1.0 + 0.37 * static_cast<double>(i), 10 + 3 * static_cast<std::int64_t>(i));
    return v;
}

void BM_BigValueAdd(benchmark::State& state) {
    auto acc = Operands();
    // The second part, 9, is 1 below the first chain's and 22 below the last one's, so near and
    // distant operands are both added.
    const BigValue step = BigValue::FromParts(3.25, 9);
    for (auto _ : state) {
        for (auto& a : acc) a = a + step;
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(acc.size()));
}
BENCHMARK(BM_BigValueAdd);

void BM_BigValueMultiply(benchmark::State& state) {
    auto acc = Operands();
    // The factors are reciprocals: each iteration multiplies up and then back down, so apart from
    // rounding the values stay where they began however long the run.
    const BigValue up = BigValue(1.0000001), down = BigValue(1.0 / 1.0000001);
    for (auto _ : state) {
        for (auto& a : acc) a = a * up;
        for (auto& a : acc) a = a * down;
        benchmark::DoNotOptimize(acc);
    }
    // Both inner loops count: 2 x 8 = 16 multiplications an iteration.
    state.SetItemsProcessed(state.iterations() * 2 * static_cast<std::int64_t>(acc.size()));
}
BENCHMARK(BM_BigValueMultiply);

void BM_BigValueCompare(benchmark::State& state) {
    auto v = Operands();
    int count = 0;
    for (auto _ : state) {
        // Eight values give seven neighbouring pairs; adding up the results keeps the comparisons
        // from being dropped as unused.
        for (std::size_t i = 0; i + 1 < v.size(); ++i) count += v[i] < v[i + 1];
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.size() - 1));
}
BENCHMARK(BM_BigValueCompare);

void BM_BigValuePow(benchmark::State& state) {
    BigValue base = BigValue::FromParts(1.19, 0);
    double p = 1234.5;
    for (auto _ : state) {
        // Treating base as changed here forces the power to be computed anew on each iteration.
        benchmark::DoNotOptimize(base);
        BigValue r = BigValue::Pow(base, p);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BigValuePow);

void BM_BigValueWholePow(benchmark::State& state) {
    BigValue base = BigValue::FromParts(1.06, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(base);
        // A whole exponent, where BM_BigValuePow uses 1234.5.
        BigValue r = BigValue::Pow(base, 450.0);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BigValueWholePow);

}  // namespace

BENCHMARK_MAIN();
