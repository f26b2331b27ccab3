/*
 * Answers game code's time queries from the current world's clock, looked up on each call, so the
 * answers follow whichever world is current.
 */
#include "engine/Clock.h"

#include "engine/World.h"

namespace engine {

namespace {
Clock& C() { return World::Current().ClockState(); }
}

float Time::deltaTime() { return C().inFixedStep ? Clock::kFixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
double Time::time() { return C().time; }
double Time::unscaledTime() { return C().realtime; }
double Time::realtimeSinceStartup() { return C().realtime; }
float Time::timeScale() { return C().timeScale; }
// A negative scale is stored as 0: asking for -1 freezes game time.
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::frameCount() { return C().frameCount; }

}  // namespace engine
