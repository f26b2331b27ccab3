// The game executable: reads the command line, makes the world, loads the start-up scene and
// runs frames until the time is up or the game quits. A headless run ends with one status line;
// it exits 3 when the game was left on an error or forced-exit panel, 1 when it could not run.

#include "CommandLine.h"
#include "ScriptedPlayer.h"
#include "StopPanels.h"

#include "community/AttendanceManager.h"
#include "community/ChatViewScript.h"
#include "community/GuildManager.h"
#include "community/MissionManager.h"
#include "community/StageRanking.h"
#include "community/WorldBossRanking.h"
#include "community/OfflineManager.h"
#include "community/RandomGacha.h"
#include "community/Roulette.h"

#include "core/GameController.h"
#include "core/GameScenes.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonRewardManager.h"
#include "dungeons/GuildDungeon.h"
#include "dungeons/KeyDungeons.h"
#include "equipment/EquipManager.h"
#include "companions/CompanionGatcha.h"
#include "equipment/GatchaManager.h"
#include "shop/InappPostManager.h"
#include "shop/StoreController.h"
#include "startup/Intro.h"

#include "platform/HttpClient.h"

#include "engine/World.h"
#include "engine/render/Renderer.h"

#if GAME_EMBEDDED_SERVER
#include "server/Server.h"
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "idle-mage";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "idle-mage";
    return std::filesystem::current_path() / "idle-mage-data";
}

// A data folder that cannot hold the preferences would lose the account: refuse it at once.
std::optional<std::string> DataDirProblem(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_directory(dir, ec)) return "not a folder";
    const std::filesystem::path probe = dir / ".write-test";
    bool written = static_cast<bool>(std::ofstream(probe) << "ok");
    std::filesystem::remove(probe, ec);
    if (!written) return "no file can be written in it";
    return std::nullopt;
}

std::string Fixed1(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void PrintStatus(engine::World& world, const std::optional<std::string>& error) {
    auto& clock = world.ClockState();
    std::string scene = world.Scenes().activeSceneName();
    std::string account = DataController::user_id();
    const PlayerData& record = DataController::playerData();
    const TimeManager* saves = TimeManager::Instance();
    // The guild as of the last guild refresh.
    const GuildManager* guild = GuildManager::Instance();
    bool member = guild && guild->isGuildMember && guild->MyGuild;
    std::string guildName = member ? guild->MyGuild->gg_name : "-";
    long long guildMembers = member ? static_cast<long long>(guild->MyGuild->gg_membercount) : 0;
    const GameController* game = GameController::Instance();
    int owned = 0, worn = 0, skills = 0;
    for (const SkillData& skill : record.SkillDatas) skills += skill.isOwn ? 1 : 0;
    for (int kind = 0; kind < 8; ++kind) {
        for (const EquipData& entry : *EquipManager::DatasOf(kind)) owned += entry.isOwn ? 1 : 0;
        worn += *EquipManager::WornIndexOf(kind) >= 0 ? 1 : 0;
    }
    // The levels of the level-stat preset in use, and the six promotion levels.
    long long levelStats = 0;
    if (const LevelStat* ls = DataController::CurrentLevelStat())
        levelStats = static_cast<long long>(ls->attackLevel) + ls->hpLevel + ls->defLevel + ls->penetLevel +
                     ls->hpRegenLevel + ls->extraDmgLevel + ls->bossDmgLevel + ls->goldRatioLevel;
    const PromotionStat& ps = record.PromotionStat;
    const long long promotionStats = static_cast<long long>(ps.attackLevel) + ps.hpLevel + ps.basicDmgLevel +
                                     ps.skillDmgLevel + ps.extraDmgLevel + ps.bossDmgLevel;
    int relics = 0, collection = 0;
    for (int copies : record.nomalRelicCounts) relics += copies;
    for (int level : record.monsterCollectionLevels) collection += level;
    long long passClaims = 0;
    for (const std::vector<bool>* flags : {&record.isGetLevelPass2, &record.isGetBuyLevelPass2, &record.isGetStagePass2,
                                           &record.isGetBuyStagePass2, &record.isGetNewbiePass2, &record.isGetBuyNewbiePass2})
        passClaims += std::count(flags->begin(), flags->end(), true);
    // One pair a key, in the order scripts have always read them; a feature adds its own line.
    const std::vector<std::pair<const char*, std::string>> fields{
        {"scene", scene.empty() ? "none" : scene},
        {"game_time", Fixed1(clock.time)},
        {"frames", std::to_string(clock.frameCount)},
        {"account", account.empty() ? "none" : account},
        {"stage", std::to_string(record.nomalStageIndex)},
        {"max_stage", std::to_string(record.maxStageIndex)},
        {"gold", record.gemData.gold.ToString()},
        {"saves", std::to_string(saves ? saves->uploadsSent() : 0)},
        {"power", record.power.ToString()},
        {"level", std::to_string(record.level)},
        {"equip_owned", std::to_string(owned)},
        {"equip_worn", std::to_string(worn)},
        {"guild", guildName},
        {"guild_members", std::to_string(guildMembers)},
        {"time_check_failures", std::to_string(saves ? saves->timeCheckFailures() : 0)},
        {"casts", std::to_string(game ? game->skillCasts : 0)},
        {"summon_strikes", std::to_string(game ? game->summonStrikes : 0)},
        {"skills", std::to_string(skills)},
        {"skills_cast", std::to_string(game ? std::ranges::count_if(game->skillCastsOf, [](int n) { return n > 0; }) : 0)},
        {"draws", std::to_string(GatchaManager::grantedDraws)},
        {"shop_buys", std::to_string(game ? game->shopBuys : 0)},
        {"time_offers", std::to_string(record.timePackageIndex)},
        {"time_free", std::to_string(game ? game->timeFreeTaken : 0)},
        {"relics", std::to_string(relics)},
        {"collection", std::to_string(collection)},
        {"level_stat", std::to_string(levelStats)},
        {"soul_level", std::to_string(record.soulLevel)},
        {"promotion_stat", std::to_string(promotionStats)},
        {"aura", std::to_string(record.equipAuraIndex)},
        {"pets", std::to_string(std::count_if(record.equipPets2.begin(), record.equipPets2.end(), [](int p) { return p >= 0; }))},
        {"mail_claimed", std::to_string(game ? game->mailsClaimed : 0)},
        {"pass_claims", std::to_string(passClaims)},
        {"dungeon_entries", std::to_string(KeyDungeons::entries)},
        {"dungeons", std::to_string(DungeonRewardManager::results)},
        {"dungeon_clears", std::to_string(DungeonRewardManager::clears)},
        {"summon_draws", std::to_string(CompanionGatcha::grantedDraws)},
        {"promotion", std::to_string(record.promotionLevel)},
        {"costume", record.equipCostumeName},
        {"preset", std::to_string(record.combinePresetIndex)},
        {"purchases", std::to_string(StoreController::purchasesAccepted)},
        {"inapp_claimed", std::to_string(InappPostManager::claimedThisRun)},
        {"attendance_claims", std::to_string(AttendanceItem::claims)},
        {"missions_claimed", std::to_string(MissionRow::claims)},
        {"roulette_spins", std::to_string(Roulette::spins)},
        {"event_draws", std::to_string(DrawEvent::draws)},
        {"offline_seconds", std::to_string(OfflineManager::lastSeconds)},
        {"chat_sent", std::to_string(ChatViewScript::sentMessages)},
        {"chat_seen", std::to_string(ChatViewScript::seenPlayers.size())},
        {"guild_missions", std::to_string(GuildManager::missionsAccepted)},
        {"sieges", std::to_string(GuildDungeon::ended)},
        {"worldboss_best", record.bossMaxDamage.ToString()},
        {"rank", record.rank},
        {"ranking_rows", std::to_string(StageRanking::shownRows)},
        {"worldboss_rows", std::to_string(WorldBossRanking::shownRows)},
    };
    std::string line = "status:";
    for (const auto& [key, value] : fields) line += std::string(" ") + key + "=" + value;
    if (error) line += " error=" + app::StatusValue(*error);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int Run(const CommandLine& cmd) {
    engine::WorldConfig config;
    config.dataDir = cmd.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(cmd.dataDir);
    if (auto problem = DataDirProblem(config.dataDir)) {
        std::fprintf(stderr, "game: the data folder %s cannot be written: %s\n", config.dataDir.c_str(), problem->c_str());
        return 1;
    }
    config.seed = cmd.seedGiven ? cmd.seed : std::random_device{}();
    config.echoLog = true;
    engine::World world(config);

#if GAME_EMBEDDED_SERVER
    // No server named: one on a free loopback port, its data beside the preferences.
    std::unique_ptr<gameserver::Server> embedded;
    if (cmd.server.empty()) {
        gameserver::Options options;
        options.dbPath = (config.dataDir / "server.sqlite").string();
        // The game reaches it through a local socket, which skips the loopback TCP stack.
        options.localSocket = (config.dataDir / "server.sock").string();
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
    // Offscreen, only the screenshot is seen: the last frame is drawn once, after the run.
    if (screen.mode() == engine::RenderOptions::Mode::Offscreen) screen.drawEveryFrame = false;

    std::optional<ScriptedPlayer> player;
    if (cmd.autoplay) player.emplace(world, ScriptedPlayer::Options{cmd.autoLogin, cmd.nickname, !cmd.noGrowth, cmd.guildName});

    GameScenes::Register(world);
    world.Scenes().LoadScene(GameScenes::StartUp);
    auto& http = platform::HttpClient::Of(world);
#if GAME_EMBEDDED_SERVER
    if (embedded && !embedded->localSocket().empty()) http.RouteLocal(embedded->baseUrl(), embedded->localSocket());
#endif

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
        if (!cmd.fast) {
            next += std::chrono::duration_cast<Clock::duration>(frame);
            std::this_thread::sleep_until(next);
        } else {
            // A fast run waits on the work itself and goes on as soon as it is done: every
            // background task and every transfer ends before the next frame, which sees their
            // results however busy the machine is. Each frame still advances 1/60 s, so a seed
            // plays the same at any speed.
            world.WaitForBackground();
            while (!gStop && http.Settle(1.0)) {
            }
        }
    }
    if (!cmd.screenshot.empty()) {
        if (!screen.drawEveryFrame) screen.RenderFrame(world);
        if (!screen.SaveScreenshot(cmd.screenshot))
            std::fprintf(stderr, "game: no screenshot written to %s\n", cmd.screenshot.c_str());
    }
    std::optional<std::string> stopped = app::OpenStopPanelText(world);
    PrintStatus(world, stopped);
    return stopped ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Every save builds and frees buffers of a few hundred KB; left to its defaults the allocator
    // hands that memory back to the kernel and faults it in again at each one.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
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
