// Many saves through a flaky server: whatever fails, the server ends with the client's record
// and never stores an older revision after a newer one.

#include "support/TestWorld.h"

#include "core/GameController.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/Base64.h"
#include "data/DataController.h"
#include "platform/HttpClient.h"
#include "server/Server.h"

#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// The revision rides in the record's max stage, which no reset touches.
bool HttpClientIdle() { return platform::HttpClient::Current().pending() == 0; }

std::optional<long long> StoredRevision(const gameserver::Server& server) {
    auto json = server.StoredRecordJson("soak01");
    if (!json) return std::nullopt;
    const std::string key = "\"maxStageIndex\":";
    auto at = json->find(key);
    if (at == std::string::npos) return std::nullopt;
    return std::stoll(json->substr(at + key.size(), 20));
}

TEST(SaveSoak, TwoThousandSavesThroughAFlakyServerLoseNothing) {
    gameserver::Server server;
    server.Start();
    server.SetTime("2026-12-21 10:00:00");
    server.PutAccount("soak01", "저장", "device01");
    GameController::buildServerUrl = server.baseUrl();
    TestWorld w(2026);
    w.Add<GameController>("GameController");
    auto& web = w.Add<WebRequestManager>("WebRequestManager");
    web.probeInterval = 0.01f;
    auto& clock = w.Add<TimeManager>("TimeManager");
    DataController::set_user_id("soak01");
    DataController::set_inside_id("device01");
    PlayerData& record = DataController::playerData();
    record.nickname = "저장";
    record.lastYoil = 1;
    record.lastResetDate = "2026-12-21";

    engine::RandomSource dice(7);
    long long lastSeen = -1;
    bool backwards = false;
    std::size_t lastCount = 0;
    auto watch = [&] {
        std::size_t count = server.UploadTags().size();
        if (count == lastCount) return;
        lastCount = count;
        if (auto r = StoredRevision(server)) {
            backwards = backwards || *r < lastSeen;
            lastSeen = *r;
        }
    };
    for (int i = 1; i <= 2000; ++i) {
        record.maxStageIndex = i;
        if (dice.Below(5) == 0) {   // one request in five goes wrong
            const char* script = dice.Below(2) ? "save_data.php" : "time_check.php";
            switch (dice.Below(3)) {
                case 0: server.SetFault(script, {std::chrono::milliseconds(0), 500, "", 1}); break;
                case 1: server.SetFault(script, {std::chrono::milliseconds(0), 503, "busy", 1}); break;
                default: server.SetFault(script, {std::chrono::milliseconds(15), 0, "", 1}); break;
            }
        }
        clock.Save("soak", true);
        for (int f = 0; f < 4; ++f) {   // a save every few frames, as a busy player makes them
            w.Step();
            watch();
        }
    }
    server.ClearFaults();
    // Let the reconnect loop and every request in flight finish, then one last save. Waits are
    // bounded by real time, with room for a loaded machine and the sanitizers.
    auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            w.Step();
            watch();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return !web.isDisconnect && HttpClientIdle(); }, 60));
    // The last save may coalesce with a reconnect save of the loop and go under its tag: either
    // carries the record as it is now.
    const std::size_t before = server.UploadTags().size();
    clock.Save("final", true);
    ASSERT_TRUE(runUntil([&] { return server.UploadTags().size() > before && HttpClientIdle(); }, 60));
    EXPECT_FALSE(backwards);
    EXPECT_EQ(StoredRevision(server), 2000);
    auto stored = server.StoredRecord("soak01");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, DataController::UploadText(record));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
