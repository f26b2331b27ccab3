// The game executable: reads the command line, makes the world, loads the start-up scene and
// runs frames until the time is up or the game quits. A headless run ends with one status line.

#include "CommandLine.h"
#include "ScriptedPlayer.h"

#include "core/GameController.h"
#include "core/GameScenes.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/EquipManager.h"
#include "equipment/GatchaManager.h"
#include "startup/Intro.h"

#include "platform/HttpClient.h"

#include "engine/World.h"
#include "engine/render/Renderer.h"

#if GAME_EMBEDDED_SERVER
#include "server/Server.h"
#endif

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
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
    std::string account = DataController::user_id();
    const PlayerData& record = DataController::playerData();
    const TimeManager* saves = TimeManager::Instance();
    int owned = 0, worn = 0;
    for (int kind = 0; kind < 8; ++kind) {
        for (const EquipData& entry : *EquipManager::DatasOf(kind)) owned += entry.isOwn ? 1 : 0;
        worn += *EquipManager::WornIndexOf(kind) >= 0 ? 1 : 0;
    }
    std::printf("status: scene=%s game_time=%.1f frames=%llu account=%s stage=%d max_stage=%d gold=%s saves=%d power=%s"
                " equip_owned=%d equip_worn=%d draws=%d\n",
                scene.empty() ? "none" : scene.c_str(), clock.time, static_cast<unsigned long long>(clock.frameCount),
                account.empty() ? "none" : account.c_str(), record.nomalStageIndex, record.maxStageIndex,
                record.gemData.gold.ToString().c_str(), saves ? saves->uploadsSent() : 0, record.power.ToString().c_str(),
                owned, worn, GatchaManager::grantedDraws);
    std::fflush(stdout);
}

int Run(const CommandLine& cmd) {
    engine::WorldConfig config;
    config.dataDir = cmd.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(cmd.dataDir);
    config.seed = cmd.seedGiven ? cmd.seed : std::random_device{}();
    config.echoLog = true;
    engine::World world(config);

#if GAME_EMBEDDED_SERVER
    // No server named: one on a free loopback port, its data beside the preferences.
    std::unique_ptr<gameserver::Server> embedded;
    if (cmd.server.empty()) {
        gameserver::Options options;
        options.dbPath = (config.dataDir / "server.sqlite").string();
        // The stand-in's draws follow the game's seed, so a seeded run repeats its summons.
        if (cmd.seedGiven) options.drawSeed = cmd.seed;
        // Guest sign-in is offered on the test build only: this build is the test build then.
        if (cmd.autoLogin == "guest") options.config.record["gc_test_version"] = Intro::version;
        embedded = std::make_unique<gameserver::Server>(options);
        embedded->Start();
        GameController::buildServerUrl = embedded->baseUrl();
    } else {
        GameController::buildServerUrl = cmd.server;
    }
#else
    if (!cmd.server.empty()) GameController::buildServerUrl = cmd.server;
#endif

    auto mode = engine::Renderer::ChooseMode(cmd.headless, !cmd.screenshot.empty());
    engine::Renderer& screen = engine::Renderer::Attach(world, {mode, 720, 1280, "Idle Mage"});

    std::optional<ScriptedPlayer> player;
    if (cmd.autoplay) player.emplace(world, ScriptedPlayer::Options{cmd.autoLogin, cmd.nickname, !cmd.noGrowth});

    GameScenes::Register(world);
    world.Scenes().LoadScene(GameScenes::StartUp);
    auto& http = platform::HttpClient::Of(world);

    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(engine::World::kHeadlessFrame);
    auto next = Clock::now();
    // A game frozen at time scale 0 (waiting on the server) still ends a timed run.
    const double realLimit = cmd.seconds ? *cmd.seconds + 600.0 : 0.0;
    while (!gStop && !world.quitRequested()) {
        if (cmd.seconds && world.ClockState().time + 1e-6 >= *cmd.seconds) break;
        if (cmd.seconds && world.ClockState().realtime >= realLimit) break;
        if (player) player->Act();
        world.Frame();
        // A fast run skips idle time only: while a request or the sheet parsing runs, frames keep
        // real pace, so the work has the time it would have in play.
        if (!cmd.fast) {
            next += std::chrono::duration_cast<Clock::duration>(frame);
            std::this_thread::sleep_until(next);
        } else if (http.pending() > 0 || world.backgroundTasksRunning() > 0) {
            std::this_thread::sleep_for(frame);
        }
    }
    if (!cmd.screenshot.empty() && !screen.SaveScreenshot(cmd.screenshot))
        std::fprintf(stderr, "game: no screenshot written to %s\n", cmd.screenshot.c_str());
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
