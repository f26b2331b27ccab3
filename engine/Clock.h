#pragma once
// Game time and real time of one world, and the facade game code reads them through.

#include <cstdint>

namespace engine {

class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;    // 50 Hz of game time
    static constexpr double kDueEpsilon = 1e-6;        // absorbs the rounding of summed frame times

    double time = 0;               // game seconds since start
    double realtime = 0;           // real seconds since start
    double fixedTime = 0;          // game time of the last fixed step
    float deltaTime = 0;           // this frame, game time
    float unscaledDeltaTime = 0;   // this frame, real time
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;

    void Advance(double realDelta) {
        ++frameCount;
        unscaledDeltaTime = static_cast<float>(realDelta);
        realtime += realDelta;
        double scaled = realDelta * timeScale;
        deltaTime = static_cast<float>(scaled);
        time += scaled;
        fixedAccumulator += scaled;
    }
};

// What game code calls: engine::Time::deltaTime(), engine::Time::time(), ...
class Time {
public:
    static float deltaTime();              // the fixed step's length inside a fixed step
    static float unscaledDeltaTime();
    static double time();                  // game time
    static double unscaledTime();          // real time
    static double realtimeSinceStartup();
    static float fixedDeltaTime() { return Clock::kFixedDeltaTime; }
    static float timeScale();
    static void SetTimeScale(float scale); // 0 freezes every game-time clock
    static std::uint64_t frameCount();
};

}  // namespace engine
