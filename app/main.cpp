// The game executable: reads the command line, makes the world, loads the start-up scene and
// runs frames until the time is up or the game quits. A headless run ends with one status line.

#include "CommandLine.h"

#include "core/GameScenes.h"

#include "engine/World.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <thread>

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "idle-mage";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "idle-mage";
    return std::filesystem::current_path() / "idle-mage-data";
}

void PrintStatus(engine::World& world) {
    auto& clock = world.ClockState();
    std::string scene = world.Scenes().activeSceneName();
    std::printf("status: scene=%s game_time=%.1f frames=%llu\n", scene.empty() ? "none" : scene.c_str(), clock.time,
                static_cast<unsigned long long>(clock.frameCount));
    std::fflush(stdout);
}

int Run(const CommandLine& cmd) {
    engine::WorldConfig config;
    config.dataDir = cmd.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(cmd.dataDir);
    config.seed = cmd.seedGiven ? cmd.seed : std::random_device{}();
    config.echoLog = true;
    engine::World world(config);

    GameScenes::Register(world);
    world.Scenes().LoadScene(GameScenes::StartUp);

    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(engine::World::kHeadlessFrame);
    auto next = Clock::now();
    // A game frozen at time scale 0 (waiting on the server) still ends a timed run.
    const double realLimit = cmd.seconds ? *cmd.seconds + 600.0 : 0.0;
    while (!gStop && !world.quitRequested()) {
        if (cmd.seconds && world.ClockState().time + 1e-6 >= *cmd.seconds) break;
        if (cmd.seconds && world.ClockState().realtime >= realLimit) break;
        world.Frame();
        if (!cmd.fast) {
            next += std::chrono::duration_cast<Clock::duration>(frame);
            std::this_thread::sleep_until(next);
        }
    }
    PrintStatus(world);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    CommandLine cmd = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (cmd.help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        return Run(cmd);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game: %s\n", e.what());
        return 1;
    }
}
