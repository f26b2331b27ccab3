#pragma once
// The one seedable random source of a world (xoshiro256**, so runs repeat on every platform).

#include "engine/Math.h"

#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    double NextDouble01Inclusive();          // [0, 1]
    double NextDouble01Exclusive();          // [0, 1)
    std::uint64_t Below(std::uint64_t bound); // [0, bound), unbiased; bound > 0

private:
    std::uint64_t s_[4]{};
};

// What game code calls.
class Random {
public:
    static float Range(float min, float max);   // both ends inclusive
    static int Range(int min, int max);         // max exclusive; returns min when max <= min
    static float value();                       // [0, 1] inclusive
    static Vector2 insideUnitCircle();
    static void InitState(std::uint64_t seed);
};

}  // namespace engine
