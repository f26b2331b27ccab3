/*
 * Produces repeatable random numbers from a four-word state and shapes them into ranges and
 * points. The Random helpers share the current world's source, so each draw shifts all later
 * results: the same seed gives the same sequence only with the same order of calls.
 */
#include "engine/Random.h"

#include "engine/World.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    // SplitMix advances seed through its reference, so the four words differ even for seed 0. A
    // state of all zeros would make Next return 0 forever.
    for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t RandomSource::Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

double RandomSource::NextDouble01Inclusive() {
    // The top 53 bits are divided by the largest value they can hold, so the upper end is exactly
    // 1.
    return static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
}

double RandomSource::NextDouble01Exclusive() {
    return static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53);
}

std::uint64_t RandomSource::Below(std::uint64_t bound) {
    // Lemire's multiply-and-reject: unbiased for every bound.
    __uint128_t m = static_cast<__uint128_t>(Next()) * bound;
    auto low = static_cast<std::uint64_t>(m);
    if (low < bound) {
        // This is 2^64 modulo bound, computed in 64 bits. For bound 3 it is 1, so only a low half
        // of 0 is drawn again.
        std::uint64_t threshold = -bound % bound;
        while (low < threshold) {
            m = static_cast<__uint128_t>(Next()) * bound;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

namespace {
RandomSource& R() { return World::Current().Rng(); }
}

float Random::Range(float min, float max) {
    float v = min + static_cast<float>(R().NextDouble01Inclusive()) * (max - min);
    // Rounding may step just past an end; the range is closed on both.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    return v;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(R().Below(span)));
}

float Random::value() { return static_cast<float>(R().NextDouble01Inclusive()); }

Vector2 Random::insideUnitCircle() {
    // Points of the square outside the circle are thrown away, about 21 in 100, which keeps the
    // rest evenly spread.
    while (true) {
        float x = static_cast<float>(R().NextDouble01Inclusive() * 2 - 1);
        float y = static_cast<float>(R().NextDouble01Inclusive() * 2 - 1);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

void Random::InitState(std::uint64_t seed) { R().Seed(seed); }

}  // namespace engine
