/*
 * Drives TimeManager and its neighbours against a server on the loopback interface. Save asks the
 * server for the time first, and the reply may lead to calendar resets, an offline reward or a
 * plain upload; SaveData uploads without waiting for such a check. The Clock fixture owns the
 * server, the world and the managers, and Resets adds the shipped sheets to call the calendar
 * methods directly. Tests mostly judge by the upload tags the server collected and by the player
 * record. Replies come in real time while game time moves by frames, so tests wait with RunUntil
 * or Settle before reading results.
 */
#include "support/TestWorld.h"

#include "battle/MapController.h"
#include "community/OfflineManager.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/LocalPushManager.h"
#include "core/TimeManager.h"
#include "core/WebRequestManager.h"
#include "data/DataController.h"
#include "data/RecordJson.h"
#include "platform/Notifications.h"
#include "server/Server.h"

#include "engine/Clock.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

// The clock against the loopback server, on a test account bound to this device.
class Clock : public ::testing::Test {
protected:
    // The server's address exists only once it has started, and it is set before the managers are
    // added so that their requests go to the loopback server. User id, device id and nickname
    // repeat those of the account put on the server.
    Clock() {
        server.Start();
        server.SetTime("2026-12-21 10:00:00");   // a Monday
        server.PutAccount("tester01", "테스터", "device01");
        GameController::buildServerUrl = server.baseUrl();
        gc = &w.Add<GameController>("GameController");
        web = &w.Add<WebRequestManager>("WebRequestManager");
        clock = &w.Add<TimeManager>("TimeManager");
        DataController::set_user_id("tester01");
        DataController::set_inside_id("device01");
        Record().nickname = "테스터";
    }

    // Returns the live record by reference, so whatever a test changes here is what the next save
    // uploads.
    static PlayerData& Record() { return DataController::playerData(); }

    // Frames until `done` holds, with real time for the server to answer.
    bool RunUntil(const std::function<bool()>& done, double realSeconds = 5) {
        // The limit is in real time, because game time may stand still behind the reconnect panel
        // while the server is still answering.
        auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (std::chrono::steady_clock::now() < limit) {
            w.Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look, for a condition that came true right at the limit.
        return done();
    }
    // Takes the total since the server started, not the number of new uploads; the "first" upload
    // of InitialisedAndSavedAt counts too.
    bool UploadsReach(std::size_t n) { return RunUntil([&] { return server.UploadTags().size() >= n; }); }
    // Long enough for any reply in flight to have come back.
    void Settle() { RunUntil([] { return false; }, 0.3); }

    // A record that has been through its first time check, last saved at the server's time.
    void InitialisedAndSavedAt(const std::string& serverTime) {
        // Any value but -1 marks the record as past its first check. With the reset date set to
        // the server's own day, no reset is due either.
        Record().lastYoil = 1;
        Record().lastResetDate = serverTime.substr(0, 10);
        server.SetTime(serverTime);
        // Counted relative to what is already there, so the helper also works in the middle of a
        // test.
        std::size_t before = server.UploadTags().size();
        clock->SaveData("first");
        ASSERT_TRUE(UploadsReach(before + 1));
        Settle();   // its reply is in, so the next upload goes at once
    }

    gameserver::Server server;   // outlives the world and its requests
    TestWorld w;
    GameController* gc = nullptr;
    WebRequestManager* web = nullptr;
    TimeManager* clock = nullptr;
};

TEST_F(Clock, ANewAccountsFirstCheckResetsOnceAndUploadsWithoutOfflineReward) {
    // Present so that a reward could be paid; the gold staying at 0 then shows that the first
    // check withholds it.
    w.Add<OfflineManager>("OfflineManager");
    server.SetTime("2026-12-24 10:00:00");
    clock->SaveData("first");
    ASSERT_TRUE(UploadsReach(1));
    Record().weeklyMissionCount[0] = 3;
    // Thursday to Saturday of one week. The weekly count is cleared all the same, because the
    // first check resets everything whatever the dates say.
    server.SetTime("2026-12-26 10:00:00");   // two days after the last save
    clock->TimeCheck();
    ASSERT_TRUE(UploadsReach(2));
    Settle();
    EXPECT_EQ(server.UploadTags(), (std::vector<std::string>{"first", "game"}));
    EXPECT_NE(Record().lastYoil, -1);
    EXPECT_EQ(Record().lastResetDate, "2026-12-26");
    EXPECT_EQ(Record().rouletteCount, 7);          // the daily reset
    EXPECT_EQ(Record().weeklyMissionCount[0], 0);  // the weekly reset
    EXPECT_EQ(Record().gemData.gold, BigValue(0));
}

TEST_F(Clock, MoreThan299SecondsAwayHandsTheSecondsToTheOfflineReward) {
    w.Add<OfflineManager>("OfflineManager");
    InitialisedAndSavedAt("2026-12-21 10:00:00");
    // 299 seconds after the last save, the longest absence that still counts as an ordinary save.
    // This upload moves the last save to 10:04:59.
    server.SetTime("2026-12-21 10:04:59");
    clock->Save("after299", true);
    ASSERT_TRUE(UploadsReach(2));
    EXPECT_EQ(server.UploadTags().back(), "after299");

    // 300 seconds after that second save, the first length that pays. The reward's own upload
    // takes the place of the caller's, so the total is three and not four.
    server.SetTime("2026-12-21 10:09:59");
    clock->Save("after300", true);
    ASSERT_TRUE(UploadsReach(3));
    Settle();
    EXPECT_EQ(server.UploadTags().back(), "offline : 300");
    EXPECT_EQ(server.UploadTags().size(), 3u);   // no upload under the caller's tag
    EXPECT_GT(Record().gemData.gold, BigValue(0));
}

TEST_F(Clock, ALockedOfflineRewardStillUploadsTheCallersSave) {
    w.Add<OfflineManager>("OfflineManager");
    // The hour away would earn a reward, but the lock refuses it. The save must then go out under
    // the caller's tag, or progress would be lost whenever the feature is locked.
    gc->menuLock = {"offline"};
    gc->lockMessages = {"준비 중입니다."};
    InitialisedAndSavedAt("2026-12-21 10:00:00");
    server.SetTime("2026-12-21 11:00:00");
    clock->Save("stage_clear", true);
    ASSERT_TRUE(UploadsReach(2));
    EXPECT_EQ(server.UploadTags().back(), "stage_clear");
    EXPECT_EQ(Record().gemData.gold, BigValue(0));
}

TEST_F(Clock, ABackwardsServerTimeRetriesAFewTimesAndKeepsTheLaterTime) {
    InitialisedAndSavedAt("2026-12-21 10:00:00");
    // Makes certain the client has accepted 10:00:00 before the server's time jumps back an hour.
    clock->Save("seen", true);
    ASSERT_TRUE(UploadsReach(2));
    server.SetTime("2026-12-21 09:00:00");
    int checksBefore = server.RequestCount("time_check.php");
    clock->Save("stage_clear", true);
    // Two waits, to give the chain of retries time to run out.
    Settle();
    Settle();
    EXPECT_EQ(clock->currentTime->ToString(), "2026-12-21 10:00:00");
    // The check made by the save itself plus the fixed number of retries. After those the save is
    // given up, so the upload count stays at two.
    EXPECT_EQ(server.RequestCount("time_check.php") - checksBefore, 1 + TimeManager::kServerTimeRetries);
    EXPECT_EQ(server.UploadTags().size(), 2u);
}

TEST_F(Clock, UnforcedSavesWithinASecondAreDroppedAndForcedOnesAllRun) {
    InitialisedAndSavedAt("2026-12-21 10:00:00");
    clock->Save("a", false);
    w.Run(0.5);
    // Half a second after "a", so this save is dropped for good and not postponed: the second
    // upload is "a" and the third is "c".
    clock->Save("b", false);
    ASSERT_TRUE(UploadsReach(2));
    Settle();
    w.Run(0.7);  // 1.2 s after the first
    clock->Save("c", false);
    ASSERT_TRUE(UploadsReach(3));
    // Forced saves ignore the one-second gate, even right after "c" and after each other.
    clock->Save("d", true);
    clock->Save("e", true);
    ASSERT_TRUE(UploadsReach(5));
    Settle();
    auto tags = server.UploadTags();
    ASSERT_EQ(tags.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(tags.begin(), tags.begin() + 3), (std::vector<std::string>{"first", "a", "c"}));
    // Both forced saves run; their order is that of their time checks' replies.
    std::sort(tags.begin() + 3, tags.end());
    EXPECT_EQ(tags[3], "d");
    EXPECT_EQ(tags[4], "e");
}

TEST_F(Clock, TheGateIsATimeStampThatRestartingTheTimersCannotLeaveClosed) {
    clock->Save("a", false);
    EXPECT_TRUE(clock->isSaving());
    // If a running timer had to reopen the gate, restarting the timers here could cancel it and
    // block unforced saves from then on. A time stamp simply expires, as the 1.1 s below show.
    clock->StartGameTime();   // a return from the background
    w.Run(1.1);
    EXPECT_FALSE(clock->isSaving());
}

TEST_F(Clock, SavesAskedDuringAnUploadCoalesceIntoOneCarryingTheLatestRecord) {
    InitialisedAndSavedAt("2026-12-21 10:00:00");
    // Holds back the answer to one upload for 300 ms, so "two" and "three" are both asked while
    // "one" is still under way.
    server.SetFault("save_data.php", {std::chrono::milliseconds(300), 0, "", 1});
    clock->SaveData("one");
    Record().nickname = "두번째";
    clock->SaveData("two");
    Record().nickname = "세번째";
    clock->SaveData("three");
    ASSERT_TRUE(UploadsReach(3));
    Settle();
    // Only one save waits behind a running upload, and a later request replaces it. "two" never
    // goes out, and its change is covered by "three", which carries the record as it is when sent.
    EXPECT_EQ(server.UploadTags(), (std::vector<std::string>{"first", "one", "three"}));
    EXPECT_EQ(server.Uploads().back().name, "세번째");
}

TEST_F(Clock, NothingIsSentWithoutAnAccount) {
    // An empty user id stands for no account. The counter checked below shows that the client did
    // not even try to send.
    DataController::set_user_id("");
    clock->SaveData("x");
    Settle();
    EXPECT_TRUE(server.UploadTags().empty());
    EXPECT_EQ(clock->uploadsSent(), 0);
}

TEST_F(Clock, TicksStandStillAtTimeScaleZero) {
    int ticks = 0;
    // Counts clock ticks. It unsubscribes when disabled because the event is static and would
    // otherwise keep a handler on a component that is gone.
    struct Listener : engine::Component {
        int* count = nullptr;
        void OnEnable() override { EventManager::TimeEvent.Add(this, &Listener::OnTime); }
        void OnDisable() override { EventManager::TimeEvent.Remove(this, &Listener::OnTime); }
        void OnTime() { ++*count; }
    };
    // The component has subscribed by the time its counter is set; that is fine because no frame
    // runs in between.
    w.Add<Listener>("listener").count = &ticks;
    clock->StartGameTime();
    w.Run(1.0);
    // Ten ticks in a second means one every 0.1 s, with one tick of slack for how the frames fall.
    EXPECT_NEAR(ticks, 10, 1);
    // Lets a check already under way reach the server, so that it is not mistaken for one sent
    // while time stands still.
    Settle();
    int checks = server.RequestCount("time_check.php");
    engine::Time::SetTimeScale(0);
    int frozen = ticks;
    // Two minutes of frames at scale 0 must bring neither a tick nor a periodic time check.
    w.Run(120.0);
    EXPECT_EQ(ticks, frozen);
    EXPECT_EQ(server.RequestCount("time_check.php"), checks);
    // The scale is global and would otherwise carry over to whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(Clock, HotTimeIsServerHours20To22) {
    // Tested at half past each hour, so the hour 22 belongs to the hot time up to 22:59 and 23 is
    // the first one outside.
    for (auto [hour, hot] : std::vector<std::pair<int, bool>>{{19, false}, {20, true}, {22, true}, {23, false}}) {
        clock->currentTime = DateTime::FromParts(2026, 12, 21, hour, 30);
        clock->CheckHotTime();
        EXPECT_EQ(gc->isHotTime, hot) << hour;
    }
}

TEST_F(Clock, AConfigurationThatIsNotASuccessChangesNothing) {
    ConfigData before;
    before.menu_lock = "offline";
    gc->SetConfig(before);
    // The reply is well-formed JSON whose status is a failure. Its empty data must replace neither
    // the stored configuration nor the lock list derived from it.
    clock->ConfigRequest(R"({"status":"FAIL","msg":"","data":[]})");
    ASSERT_TRUE(gc->configData);
    EXPECT_EQ(gc->configData->menu_lock, "offline");
    EXPECT_EQ(gc->menuLock, std::vector<std::string>{"offline"});
}

// ---- calendar resets on the record, with the shipped purchase sheet ----------------------

class Resets : public Clock {
protected:
    Resets() { engine::GameObject::Create("GameData").AddComponent<GameData>(false); }
    // Gives the purchases left on the first sheet row of this buy type that the player's shop list
    // also holds, or -1 if there is none. SetShopData runs first so that the list has entries
    // matching the sheet.
    int RowCount(const std::string& buyType) {
        clock->SetShopData("none");
        for (const auto& row : GameData::purchaseInfo())
            if (row.buy_type == buyType)
                for (auto& d : DataController::shopData().shopDatas)
                    if (d.index == row.index) return d.buy_count;
        return -1;
    }
    // Uses up all rows of a buy type. The counts run downwards, so 0 means nothing is left to buy.
    void Spend(const std::string& buyType) {
        clock->SetShopData("none");
        for (const auto& row : GameData::purchaseInfo())
            if (row.buy_type == buyType)
                for (auto& d : DataController::shopData().shopDatas)
                    if (d.index == row.index) d.buy_count = 0;
    }
};

TEST_F(Resets, NewYearsDayResetsTheDayTheWeekAndTheMonth) {
    ASSERT_TRUE(GameData::DataLoaded());
    int full = RowCount("month");
    ASSERT_GT(full, 0);
    Spend("month");
    Record().weeklyMissionCount[0] = 3;
    // A Thursday and a Friday of the same Monday-to-Sunday week. The weekly count is cleared
    // nonetheless, because the turn of the year resets the week as well.
    clock->CheckReset("2026-12-31", "2027-01-01");
    EXPECT_EQ(RowCount("month"), full);
    EXPECT_EQ(Record().weeklyMissionCount[0], 0);
    EXPECT_EQ(Record().rouletteCount, 7);
    EXPECT_EQ(Record().lastResetDate, "2027-01-01");
    // The refilled shop list must also be written back into the record as JSON, not just changed
    // in memory.
    EXPECT_NE(Record().shopDataJson.find("shopDatas"), std::string::npos);
}

TEST_F(Resets, MondayToSundayOfOneWeekResetsTheDayOnly) {
    Record().weeklyMissionCount[0] = 3;
    Record().dailyMissionCount[0] = 2;
    // Monday to the Sunday six days later: weeks begin on Monday, so only daily values are
    // cleared.
    clock->CheckReset("2026-12-21", "2026-12-27");
    EXPECT_EQ(Record().weeklyMissionCount[0], 3);
    EXPECT_EQ(Record().dailyMissionCount[0], 0);
    // Serves as a marker, since a daily reset would set it to 7.
    Record().rouletteCount = 1;
    clock->CheckReset("2026-12-27", "2026-12-27");   // the same day only reconciles the shop list
    EXPECT_EQ(Record().rouletteCount, 1);
}

TEST_F(Resets, DungeonKeysAreToppedUpToFive) {
    Record().gemData.stoneKey = 3;
    Record().gemData.bossKey = 7;
    // Raises 3 to 5 but leaves 7 alone, so keys saved up beyond five are not taken away.
    clock->SetDungeonKeys();
    EXPECT_EQ(Record().gemData.stoneKey, 5);
    EXPECT_EQ(Record().gemData.bossKey, 7);
}

TEST_F(Resets, TheThirtyDayBoardMovesOnlyPastAClaimedBox) {
    auto& p = Record();
    // Day 29 is the last of the boxes 0 to 29. While it is unclaimed the board waits; once
    // claimed, the board returns to 0 and clears all thirty marks.
    p.lastAttendance = 29;
    p.attendanceCheck.assign(30, 1);
    p.attendanceCheck[29] = 0;
    clock->Attendance();
    EXPECT_EQ(p.lastAttendance, 29);
    p.attendanceCheck[29] = 1;
    clock->Attendance();
    EXPECT_EQ(p.lastAttendance, 0);
    EXPECT_EQ(std::count(p.attendanceCheck.begin(), p.attendanceCheck.end(), 0), 30);
    // -1 is a board not yet begun, which moves to box 0 without needing a claim.
    p.lastAttendance = -1;
    clock->Attendance();
    EXPECT_EQ(p.lastAttendance, 0);
}

TEST_F(Resets, TheFirstEventBoardStopsAtItsLastBox) {
    ConfigData config;
    // Both events end after the current time set below, so the boards are running.
    config.event_3 = *DateTime::Parse("2027-02-01");
    config.event_2 = *DateTime::Parse("2027-02-01");
    gc->SetConfig(config);
    clock->currentTime = DateTime::Parse("2026-12-21 10:00:00");
    auto& p = Record();
    // Day 12 is claimed, so the first check moves to 13, the last of fourteen boxes. The second
    // check finds 13 claimed too and stays there instead of wrapping like the thirty-day board.
    p.event_attendance = 12;
    p.event_attendanceCheck.assign(14, true);
    clock->CheckEvent();
    EXPECT_EQ(p.event_attendance, 13);
    clock->CheckEvent();
    EXPECT_EQ(p.event_attendance, 13);
}

TEST_F(Resets, TheSecondEventBoardClearsItsLettersWhenItsDayMoves) {
    ConfigData config;
    config.event_2 = *DateTime::Parse("2027-02-01");
    gc->SetConfig(config);
    clock->currentTime = DateTime::Parse("2026-12-21 10:00:00");
    struct Case {
        int day;
        bool claimed;
        int after;
        bool lettersKept;
    };
    // In order: a board not yet begun, a claimed day, an unclaimed day, and the claimed last day.
    // The letters are cleared only in the first two, where the day moves.
    for (const Case& c : std::vector<Case>{{-1, false, 0, false}, {3, true, 4, false}, {3, false, 3, true}, {13, true, 13, true}}) {
        auto& p = Record();
        p.event_attendance2 = c.day;
        p.event_attendanceCheck2.assign(14, false);
        // Day -1 has no box, and the cast would turn it into a huge index.
        if (c.day >= 0) p.event_attendanceCheck2[static_cast<std::size_t>(c.day)] = c.claimed;
        p.get_event_words.assign(12, true);
        clock->CheckEvent2();
        EXPECT_EQ(p.event_attendance2, c.after) << c.day << c.claimed;
        EXPECT_EQ(p.get_event_words[0], c.lettersKept) << c.day << c.claimed;
    }
}

TEST_F(Clock, ARecordOfAnotherEventGenerationStartsBothBoardsAfresh) {
    struct Case {
        const char* end;
        int day;   // the boards' day after the check
    };
    // Measured against 21 December, the first event is still running and its boards start at day
    // 0; the second is over and its boards stay at -1, not begun.
    for (const Case& c : std::vector<Case>{{"2027-02-01", 0}, {"2026-12-01", -1}}) {
        // Held here and served, so the configuration the check fetches, whenever it comes, agrees.
        const std::string end = std::string(c.end) + " 00:00:00";
        server.SetConfigValue("gc_event2", end);
        server.SetConfigValue("gc_event3", end);
        ConfigData config;
        config.event_2 = config.event_3 = *DateTime::Parse(end);
        gc->SetConfig(config);
        InitialisedAndSavedAt("2026-12-21 10:00:00");
        auto& p = Record();
        // One below the clock's own number makes the record belong to an earlier event, which is
        // what triggers the clean start.
        p.event_index = clock->event_index - 1;
        p.event_index2 = clock->event_index2 - 1;
        p.event_attendance = p.event_attendance2 = 6;
        p.event_attendanceCheck.assign(14, true);
        p.event_attendanceCheck2.assign(14, true);
        p.event_attendanceCheck2_re.assign(14, true);
        p.get_event_words.assign(12, true);
        p.isGetEventReward = true;
        p.event_goods = 4;
        // Taken after the helper's own upload, so only the save that follows this time check is
        // awaited.
        const std::size_t before = server.UploadTags().size();
        clock->TimeCheck();
        ASSERT_TRUE(UploadsReach(before + 1)) << c.end;
        EXPECT_EQ(p.event_index, clock->event_index);
        EXPECT_EQ(p.event_index2, clock->event_index2);
        EXPECT_EQ(p.event_attendance, c.day) << c.end;
        EXPECT_EQ(p.event_attendance2, c.day) << c.end;
        // Comparing whole vectors checks the number of boxes along with their values.
        EXPECT_EQ(p.event_attendanceCheck, std::vector<bool>(14, false));
        EXPECT_EQ(p.event_attendanceCheck2, std::vector<bool>(14, false));
        EXPECT_EQ(p.event_attendanceCheck2_re, std::vector<bool>(14, false));
        EXPECT_EQ(p.get_event_words, std::vector<bool>(12, false));
        EXPECT_FALSE(p.isGetEventReward);
        EXPECT_EQ(p.event_goods, 0);
    }
}

TEST(Base64, RoundTripsAndRefusesBadText) {
    // Lengths 0 to 3 cover each form of padding: none, two signs, one sign and none again. The
    // last text adds multi-byte characters and a line break.
    for (std::string bytes : {std::string(""), std::string("f"), std::string("fo"), std::string("foo"),
                              std::string("테스터 기록\n{\"a\":1}")}) {
        auto back = TimeManager::Base64Decoding(TimeManager::Base64Encoding(bytes));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, bytes);
    }
    // Four bytes make one full group and one leftover byte, hence two padding signs.
    EXPECT_EQ(TimeManager::Base64Encoding("foob"), "Zm9vYg==");
    // A character outside the alphabet makes the whole decode fail; no partial result comes back.
    EXPECT_FALSE(TimeManager::Base64Decoding("Zm9v!g=="));
}

}  // namespace

namespace {

// ---- reconnect handling --------------------------------------------------------------

TEST_F(Clock, AFailedRequestPausesTheGameBehindThePanelAndDropsItsHandler) {
    // A single answer with status 500 is enough to open the panel. The caller's handler must not
    // run, as it would be given a body that is no valid reply.
    server.SetFault("get_config.php", {std::chrono::milliseconds(0), 500, "", 1});
    bool handled = false;
    web->PostRequest(server.baseUrl() + "get_config.php", {}, [&](const std::string&) { handled = true; });
    ASSERT_TRUE(RunUntil([&] { return web->isDisconnect; }));
    EXPECT_FALSE(handled);
    EXPECT_TRUE(web->InternetConnectionPanel->activeSelf());
    EXPECT_EQ(web->InfoText->text, "인터넷 연결이 불안정합니다.\n\n재접속 시도중...0");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(Clock, ProbesCountOnThePanelUntilOneSucceedsThenTheGameRunsAndSaves) {
    InitialisedAndSavedAt("2026-12-21 10:00:00");
    // Shortens the pause between probes to keep the test quick.
    web->probeInterval = 0.05f;
    // Probes ask the time script, so three of them fail and the fourth gets through.
    server.SetFault("time_check.php", {std::chrono::milliseconds(0), 500, "", 3});
    web->CheckInternet();
    bool sentWhileDown = false;
    // A request made while disconnected is dropped and not held back for later: even after the
    // recovery the server has seen none for this script.
    web->PostRequest(server.baseUrl() + "get_config.php", {}, [&](const std::string&) { sentWhileDown = true; });
    ASSERT_TRUE(RunUntil([&] { return web->connectTryCount == 3; }));
    EXPECT_EQ(web->InfoText->text, "인터넷 연결이 불안정합니다.\n\n재접속 시도중...3");
    ASSERT_TRUE(RunUntil([&] { return !web->isDisconnect; }));
    EXPECT_FALSE(web->InternetConnectionPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(UploadsReach(2));
    EXPECT_EQ(server.UploadTags().back(), "ReConnectInternet");
    EXPECT_FALSE(sentWhileDown);
    EXPECT_EQ(server.RequestCount("get_config.php"), 0);
}

// However the time script fails, saving does not stop unseen: three failed checks in a row pause
// the game behind the reconnect panel, and once the script answers again the record reaches the
// server as the client holds it.
TEST_F(Clock, TimeChecksThatKeepFailingHandOverToTheReconnectPanelAndTheRecordArrivesAfterwards) {
    struct Case {
        const char* name;
        gameserver::Fault fault;
    };
    using std::chrono::milliseconds;
    // Each fault lasts for four requests: three failed checks open the panel, the first probe
    // fails as well, and the next probe succeeds. The stall of 1.5 s counts as a failure because
    // it exceeds the 0.3 s limit set below.
    const Case cases[] = {
        {"garbage", {milliseconds(0), 200, "<html>bad gateway</html>", 4}},
        {"error status", {milliseconds(0), 500, "", 4}},
        {"truncated", {milliseconds(0), 200, "2026-12-21/10:0", 4}},
        {"stall", {milliseconds(1500), 0, "", 4}},
    };
    InitialisedAndSavedAt("2026-12-21 10:00:00");
    // One whole save first, so the calendar check after each upload has nothing left to change.
    clock->Save("settled", true);
    ASSERT_TRUE(UploadsReach(2));
    Settle();
    clock->timeCheckTimeout = 0.3;
    web->probeInterval = 0.05f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t uploads = server.UploadTags().size();
        server.SetFault("time_check.php", c.fault);
        // Gives the record changes the server has not seen, so the comparison at the end can only
        // succeed if an upload after the recovery carried them.
        Record().maxStageIndex += 7;
        Record().gemData.dia += 100;
        for (int i = 0; i < TimeManager::kTimeCheckFailuresBeforeReconnect; ++i) {
            clock->Save("stage_clear", true);
            // Waits for each failure before saving again, so the checks fail one after another;
            // the panel may open at the third and not before.
            ASSERT_TRUE(RunUntil([&] { return clock->timeCheckFailures() == i + 1; }, 5));
            EXPECT_EQ(web->isDisconnect, i + 1 == TimeManager::kTimeCheckFailuresBeforeReconnect);
        }
        // No save goes out without a valid time, so the failed checks have left the upload count
        // alone.
        EXPECT_EQ(server.UploadTags().size(), uploads);
        EXPECT_TRUE(w.world().Messages().Contains("time check failed, 3 in a row"));
        EXPECT_TRUE(web->InternetConnectionPanel->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        ASSERT_TRUE(RunUntil([&] { return !web->isDisconnect; }, 10));
        ASSERT_TRUE(UploadsReach(uploads + 1));
        EXPECT_EQ(server.UploadTags().back(), "ReConnectInternet");
        Settle();
        EXPECT_EQ(clock->timeCheckFailures(), 0);
        auto stored = server.StoredRecordJson("tester01");
        ASSERT_TRUE(stored);
        // What differs, field by field (none).
        EXPECT_EQ(nlohmann::json::diff(nlohmann::json::parse(*stored),
                                       nlohmann::json::parse(RecordJson::Write(DataController::GetDecryptData(Record())))),
                  nlohmann::json::array());
    }
}

TEST_F(Clock, AFailedTimeCheckIsCountedAndOneThatAnswersClearsTheCount) {
    InitialisedAndSavedAt("2026-12-21 10:00:00");
    // Two failures stay one below the limit of three, so the panel remains shut. The third check
    // answers, lets its save through and returns the count to zero.
    server.SetFault("time_check.php", {std::chrono::milliseconds(0), 200, "garbage", 2});
    clock->Save("a", true);
    clock->Save("b", true);
    ASSERT_TRUE(RunUntil([&] { return clock->timeCheckFailures() == 2; }));
    EXPECT_FALSE(web->isDisconnect);
    clock->Save("c", true);
    ASSERT_TRUE(UploadsReach(2));
    EXPECT_EQ(server.UploadTags().back(), "c");
    EXPECT_EQ(clock->timeCheckFailures(), 0);
}

TEST_F(Clock, TheFirstFailureReportOfTheRunReachesTheServer) {
    engine::Debug::LogException("boom", "stack of boom");
    ASSERT_TRUE(RunUntil([&] { return server.ErrorReportCount() == 1; }));
    // A second exception in the same run is not reported; the server's count stays at one after
    // time enough for another report to arrive.
    engine::Debug::LogException("again", "stack of again");
    Settle();
    EXPECT_EQ(server.ErrorReportCount(), 1u);
}

}  // namespace

namespace {

TEST_F(Clock, TheAssetCleanUpFreesIdleSoundsUnlessTheConfigurationLocksIt) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The cast gives null when the attached device is not the mixer, in which case the test is
    // skipped instead of failing on a machine without usable audio.
    auto* mixer = dynamic_cast<engine::MixerAudioDevice*>(&engine::Audio::Attach(w.world(), engine::Audio::Mode::Device));
    ::unsetenv("SDL_AUDIODRIVER");
    if (!mixer) GTEST_SKIP() << "SDL could not open even its dummy audio driver";
    auto& effect = w.Add<engine::AudioSource>("Effect");
    effect.clip = engine::AudioClip::Load("audio/fx_hit");
    effect.Play();
    // Stopped, the sound is idle but its data is still cached, which is what the clean-up is meant
    // to free.
    effect.Stop();
    gc->menuLock = {"clean_asset"};
    clock->ResetCleanAsset();
    // With the lock set the clean-up must do nothing, so the sound is still cached.
    EXPECT_EQ(mixer->cachedSounds(), 1u);
    gc->menuLock.clear();
    clock->ResetCleanAsset();
    EXPECT_EQ(mixer->cachedSounds(), 0u);
    engine::Audio::Attach(w.world(), engine::Audio::Mode::Silent);
}

}  // namespace

namespace {

TEST_F(Clock, TheOfflineKillsCountForTheMonsterOfTheCurrentMap) {
    w.Add<OfflineManager>("OfflineManager");
    // Monster numbers start at 1 while the collection list starts at 0, so the kills for monster 3
    // are found in entry 2.
    w.Add<MapController>("MapController").monsterIndex = 3;
    InitialisedAndSavedAt("2026-12-21 10:00:00");
    // 599 seconds away, well past the 299 that are needed before offline kills are counted.
    server.SetTime("2026-12-21 10:09:59");
    clock->Save("away", true);
    ASSERT_TRUE(UploadsReach(2));
    EXPECT_GT(Record().monsterCollections[2], 0);
    EXPECT_EQ(Record().monsterCollections[0], 0);
}

}  // namespace
