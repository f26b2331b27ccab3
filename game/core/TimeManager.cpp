/*
 * Runs the game's periodic work and puts a server time check in front of saves made through Save.
 * The 60-second cycle or such a save starts a coroutine that asks for the time, refuses one that
 * runs backwards, settles the offline reward, uploads the record and then applies calendar resets.
 * Uploads go out one at a time, with later ones merged into a single pending one, and callers
 * learn the outcome through shared progress objects. Once sessionClosed_ is set, timers, checks
 * and uploads refuse to start, and nothing here clears it.
 */
#include "core/TimeManager.h"

#include "core/WebRequestManager.h"

#include "core/Calendar.h"
#include "core/ConfigData.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/LocalPushManager.h"
#include "core/ServerText.h"
#include "community/OfflineManager.h"
#include "shop/TimePackageManager.h"
#include "startup/UIManager.h"
#include "data/Base64.h"
#include "data/DataController.h"
#include "data/RecordJson.h"

#include "platform/HttpClient.h"

#include "engine/Clock.h"
#include "engine/audio/Audio.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

PlayerData& Record() { return DataController::playerData(); }

void RefreshTimeStoreIcon() {
    if (auto* store = TimePackageManager::Instance()) store->CheckTimePackageIcon();
}

// onFinished must run even when there is no client: SendUpload relies on it to clear
// uploadInFlight_, without which later uploads would queue for ever.
void PostThroughClient(const std::string& url, platform::HttpFields form, WebRequestManager::Callback onSuccess,
                       WebRequestManager::Finished onFinished) {
    if (auto* web = WebRequestManager::Instance()) {
        web->PostRequest(url, std::move(form), std::move(onSuccess), std::move(onFinished));
    } else if (onFinished) {
        onFinished();
    }
}

bool Contains(std::string_view text, std::string_view marker) { return text.find(marker) != std::string_view::npos; }

}  // namespace

// ---- lifetime and timers ---------------------------------------------------------------

void TimeManager::Awake() {
    gameObject().DontDestroyOnLoad();
    sceneLoaded_ = engine::World::Current().Scenes().sceneLoaded.Add([this](int, engine::LoadSceneMode) {
        // The start-up scene is the first load; the first battle scene raises it to 2.
        if (++index == 2) StartGameTime();
    });
}

void TimeManager::OnDestroy() {
    if (sceneLoaded_) engine::World::Current().Scenes().sceneLoaded.Remove(sceneLoaded_);
}

// Coming back from a pause restarts the timers, so the time is checked at once. The index test
// keeps this from starting them ahead of the second scene load.
void TimeManager::OnApplicationPause(bool paused) {
    if (!paused && index > 1) StartGameTime();
}

void TimeManager::StartGameTime() {
    if (sessionClosed_) return;
    // Old timers and running checks go first, or each resume would add another set of ticks.
    CancelInvoke();
    StopAllCoroutines();
    InvokeRepeating("TimeCheck", 0.0f, 60.0f, [this] { TimeCheck(); });
    InvokeRepeating("Time", 0.1f, 0.1f, [] { EventManager::Instance().Time(); });
    InvokeRepeating("OneSecond", 1.0f, 1.0f, [this] { SecondTick(); });
}

void TimeManager::SecondTick() {
    RefreshTimeStoreIcon();
    auto& bus = EventManager::Instance();
    // A mission that cannot count (its row is missing) must not stop the rest of the tick.
    for (auto count : {&EventManager::DailyMission, &EventManager::WeeklyMission, &EventManager::RepeatMission}) {
        try {
            (bus.*count)(4, 1);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("play-time mission: ") + e.what());
        }
    }
    try {
        bus.GuildMission(6, 1);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("play-time mission: ") + e.what());
    }
    // 3600 ticks are one hour of running timers. The counter restarts before CleanAsset, so a
    // clean-up skipped by the menu lock comes round here only after another 3600.
    if (++cleanTime >= 3600) {
        cleanTime = 0;
        CleanAsset();
    }
    CheckHotTime();
}

void TimeManager::CheckHotTime() {
    auto* gc = GameController::Instance();
    if (!gc) return;
    int hour = currentTime ? currentTime->hour() : 0;
    // Both ends count, so hot time runs from 20:00 to 22:59 server time and is over at 23:00. It
    // is off until a first check is accepted, and then follows currentTime, which moves with the
    // checks and not with these ticks.
    gc->isHotTime = currentTime && hour >= 20 && hour <= 22;
    if (auto* ui = UIManager::Instance()) ui->SetHotTimePanel();
}

void TimeManager::CleanAsset() {
    auto* gc = GameController::Instance();
    if (gc && std::find(gc->menuLock.begin(), gc->menuLock.end(), "clean_asset") != gc->menuLock.end()) return;
    // Sheets and pictures are held by their users; decoded sounds stay cached until freed here.
    engine::Audio::current().ReleaseUnused();
}

void TimeManager::ResetCleanAsset() {
    cleanTime = 0;
    CleanAsset();
}

void TimeManager::TimeCheck() {
    if (sessionClosed_) return;
    if (auto* gc = GameController::Instance()) gc->dieTime = 0;
    GetConfig();
    // With isSave false the check also runs EventGenerations; the null progress means nobody waits
    // for its upload.
    StartCoroutine(TimeCheckRoutine("game", false, CurrentIds(), nullptr));
}

TimeManager::Ids TimeManager::CurrentIds() { return {DataController::user_id(), DataController::inside_id()}; }

// ---- the time check --------------------------------------------------------------------

engine::Routine TimeManager::TimeCheckRoutine(std::string type, bool isSave, Ids ids,
                                              std::shared_ptr<SaveProgress> progress) {
    // The coroutine outlives its caller, so type, ids and progress are taken by value; references
    // could dangle once co_await suspends.
    Waiters waiters;
    if (progress) waiters.push_back(progress);
    platform::HttpFields form{{"user_id", ids.userId}};
    auto reply = co_await platform::HttpClient::Current().Post(GameController::server_url + "time_check.php",
                                                               std::move(form), timeCheckTimeout);
    if (!reply.ok()) {
        TimeCheckFailed(std::string("no answer (") + platform::ToString(reply.failure) + ")");
        Finish(waiters, false, {});
        co_return;
    }
    auto check = TimeCheckReply::Parse(reply.text());
    if (!check) {
        TimeCheckFailed("a reply of " + std::to_string(reply.text().size()) + " bytes that is not a server time");
        Finish(waiters, false, {});
        co_return;
    }
    // A readable reply ends the run of failures, even if its time is refused below for running
    // backwards.
    timeCheckFailures_ = 0;
    if (sessionClosed_) {
        Finish(waiters, false, {});
        co_return;
    }

    // An equal time is accepted. The retry count returns to zero only with an accepted time, so
    // after three retries further refusals report failure instead of asking again.
    if (currentTime && check->S < *currentTime) {
        // A clock running backwards: try again at once a few times, then leave it to the next
        // cycle. The retry carries this save's waiter, so a caller waiting on it still hears.
        if (serverTimeRetries_ < kServerTimeRetries) {
            ++serverTimeRetries_;
            StartSave("serverTimeError", std::move(ids), std::move(progress));
        } else {
            Finish(waiters, false, {});
        }
        co_return;
    }
    serverTimeRetries_ = 0;
    // Set before the calls below, because CheckEvent and CheckEvent2 do nothing without a time.
    currentTime = check->S;
    // As long as no newer save changes B, repeated checks see the stamp already handled and skip
    // the reward.
    bool offlineAllowed = lastOfflineCheckDate.empty() || lastOfflineCheckDate != check->B;

    if (!isSave) EventGenerations();
    RefreshTimeStoreIcon();

    long long offline = check->OfflineSeconds();
    PlayerData& p = Record();
    // A record still at -1 gets its day and week set up first, so its upload carries them.
    // Returning here leaves out the offline reward and CheckReset.
    if (p.lastYoil == -1) {
        p.lastYoil = check->W;
        ResetDay();
        ResetWeek();
        p.lastResetDate = check->D;
        Upload(type, std::move(ids), std::move(waiters));
        co_return;
    }
    bool paidOffline = false;
    // The reward starts at 300 seconds: with S at 12:00:00, a last save at 11:55:00 gives 300 and
    // qualifies, while 11:55:01 gives 299 and does not.
    if (offline > 299 && offlineAllowed) {
        // Written before the outcome is known, so a locked or empty reward uses up the stamp too.
        lastOfflineCheckDate = check->B;
        // The offline reward saves under its own tag; when it is locked or pays nothing it
        // declines, and the caller's save must still reach the server.
        if (auto* offlineManager = OfflineManager::Instance())
            paidOffline = offlineManager->SetRewardInfo(static_cast<int>(std::min<long long>(offline, 1LL << 30)));
    }
    if (paidOffline)
        Finish(waiters, false, {});   // the reward's own save carries the record
    else
        Upload(type, std::move(ids), std::move(waiters));
    // Upload builds its text at once when no other upload is out, so resets made here then reach
    // the server with a later save. A record without a reset date is judged by the date of its
    // last save.
    CheckReset(p.lastResetDate.empty() ? check->B0 : p.lastResetDate, check->D);
}

// The save of this check is lost; the next one carries the record. Failing for good must not
// go unseen while the game plays on, so a run of failures pauses it behind the reconnect panel.
void TimeManager::TimeCheckFailed(const std::string& why) {
    ++timeCheckFailures_;
    engine::Debug::LogWarning("time check failed, " + std::to_string(timeCheckFailures_) + " in a row: " + why);
    // The first two failures are only logged; the third and later ones call CheckInternet unless
    // the client already reports a disconnect.
    if (timeCheckFailures_ < kTimeCheckFailuresBeforeReconnect) return;
    auto* web = WebRequestManager::Instance();
    if (web && !web->isDisconnect) web->CheckInternet();
}

void TimeManager::EventGenerations() {
    PlayerData& p = Record();
    // A different number means the record's progress belongs to another generation. It is wiped,
    // and CheckEvent then moves the day from -1 to 0 if the event is still running.
    if (p.event_index != event_index) {
        p.event_index = event_index;
        p.isGetEventReward = false;
        p.event_goods = 0;
        p.limit_event_goods = 0;
        p.event_attendance = -1;
        p.event_attendanceCheck.assign(14, false);
        CheckEvent();
    }
    if (p.event_index2 != event_index2) {
        p.event_index2 = event_index2;
        p.event_attendance2 = -1;
        p.event_attendanceCheck2.assign(14, false);
        p.event_attendanceCheck2_re.assign(14, false);
        p.get_event_words.assign(12, false);
        CheckEvent2();
    }
}

// ---- calendar resets -------------------------------------------------------------------

void TimeManager::CheckReset(const std::string& lastDate, const std::string& serverDate) {
    // The same day still calls SetShopData, because "none" fills the shop list on first use.
    if (Calendar::IsSameDay(lastDate, serverDate)) {
        SetShopData("none");
        return;
    }
    ResetDay();
    // Week and month are judged separately once the day has changed: from Tuesday 30 April to
    // Wednesday 1 May the day and month reset, but not the week.
    if (!Calendar::IsSameWeek(lastDate, serverDate)) ResetWeek();
    if (!Calendar::IsSameMonth(lastDate, serverDate)) ResetMonth();
    Record().lastResetDate = serverDate;
}

void TimeManager::ResetDay() {
    PlayerData& p = Record();
    p.noAdsCount = 5;
    // These three step on only from -1 or past a claimed day. When EventGenerations has just
    // opened day 0 in the same check, the second call finds it unclaimed and stays there.
    Attendance();
    CheckEvent();
    CheckEvent2();
    std::fill(p.dailyMissionCount.begin(), p.dailyMissionCount.end(), 0);
    std::fill(p.isGetDailyMission.begin(), p.isGetDailyMission.end(), false);
    ResetGuildMission();
    p.dailyAllMissionCount = 0;
    p.isGetDailyAllMission = false;
    p.rouletteCount = 7;
    p.randomEventMonsterCount = 0;
    p.randomEventCount = 0;
    p.randomEventCount2 = 0;
    SetDungeonKeys();
    SetShopData("day");
}

void TimeManager::ResetWeek() {
    PlayerData& p = Record();
    std::fill(p.weeklyMissionCount.begin(), p.weeklyMissionCount.end(), 0);
    std::fill(p.isGetWeeklyMission.begin(), p.isGetWeeklyMission.end(), false);
    p.weeklyAllMissionCount = 0;
    p.isGetWeeklyAllMission = false;
    p.limit_event_goods = 0;
    SetShopData("week");
}

void TimeManager::ResetMonth() { SetShopData("month"); }

void TimeManager::ResetGuildMission() {
    PlayerData& p = Record();
    std::fill(p.guildMissionCount.begin(), p.guildMissionCount.end(), 0);
    std::fill(p.isGetGuildMission.begin(), p.isGetGuildMission.end(), false);
    // The first guild mission starts with one count already; the guard covers a record whose list
    // is empty.
    if (!p.guildMissionCount.empty()) p.guildMissionCount[0] = 1;
}

void TimeManager::Attendance() {
    PlayerData& p = Record();
    auto& boxes = p.attendanceCheck;
    // The position moves by at most one box a call, and only past a claimed one: at 4 with
    // boxes[4] == 1 it becomes 5, otherwise it stays, so a missed day skips no box. Once box 29 is
    // claimed, the next call clears all boxes and starts again at 0.
    if (p.lastAttendance == -1) {
        p.lastAttendance = 0;
    } else if (p.lastAttendance == 29 && boxes.size() > 29 && boxes[29] == 1) {
        p.lastAttendance = 0;
        std::fill(boxes.begin(), boxes.end(), 0);
    } else if (p.lastAttendance >= 0 && p.lastAttendance < static_cast<int>(boxes.size()) &&
               p.lastAttendance != 29 && boxes[static_cast<std::size_t>(p.lastAttendance)] == 1) {
        ++p.lastAttendance;
    }
}

void TimeManager::CheckEvent() {
    auto* gc = GameController::Instance();
    // The event stands still without a configuration or a server time, and from the moment event_3
    // is reached.
    if (!gc || !gc->configData || !currentTime || !(*currentTime < gc->configData->event_3)) return;
    PlayerData& p = Record();
    int day = p.event_attendance;
    // Index 13 is the last of the 14 boxes, so day 12 can still advance to 13, and day 13 stays.
    if (day > 12) return;
    bool claimed = day >= 0 && day < static_cast<int>(p.event_attendanceCheck.size()) &&
                   p.event_attendanceCheck[static_cast<std::size_t>(day)];
    if (day == -1 || claimed) p.event_attendance = day + 1;
}

void TimeManager::CheckEvent2() {
    auto* gc = GameController::Instance();
    if (!gc || !gc->configData || !currentTime || !(*currentTime < gc->configData->event_2)) return;
    PlayerData& p = Record();
    int day = p.event_attendance2;
    if (day > 12) return;
    bool claimed = day >= 0 && day < static_cast<int>(p.event_attendanceCheck2.size()) &&
                   p.event_attendanceCheck2[static_cast<std::size_t>(day)];
    // An unclaimed day also keeps its words; get_event_words is cleared only when the day moves
    // on.
    if (day != -1 && !claimed) return;
    p.event_attendance2 = day + 1;
    std::fill(p.get_event_words.begin(), p.get_event_words.end(), false);
}

void TimeManager::SetDungeonKeys() {
    auto& g = Record().gemData;
    // Keys are topped up to 5 and never cut: 3 becomes 5, 8 stays 8.
    for (int* key : {&g.stoneKey, &g.summonKey, &g.skillKey, &g.bossKey, &g.goldKey, &g.auraKey, &g.hextechKey})
        if (*key < 5) *key = 5;
}

// ---- shop counters ---------------------------------------------------------------------

void TimeManager::SetShopData(const std::string& type) {
    const auto& sheet = GameData::purchaseInfo();
    auto& list = DataController::shopData().shopDatas;
    if (list.empty()) {
        std::vector<ShopDataItem> fresh;
        for (const auto& row : sheet) fresh.push_back(ShopDataItem{row.index, row.itemCode, row.buy_count});
        const std::string& stored = Record().shopDataJson;
        // An empty string counts as a failed read, which selects the fresh list below without
        // logging an error.
        auto read = stored.empty() ? ReadResult<ShopData>::Fail("empty") : RecordJson::ReadObject<ShopData>(stored);
        // A stored list that does not read is rebuilt from the sheet rather than lost silently.
        if (!stored.empty() && !read) engine::Debug::LogError("shop counters do not read: " + read.error());
        list = read ? std::move(read->shopDatas) : std::move(fresh);
        auto inSheet = [&](int index) {
            return std::any_of(sheet.begin(), sheet.end(), [&](const auto& r) { return r.index == index; });
        };
        // Rows no longer in the sheet go first, so that a list still shorter than the sheet shows
        // that sheet rows are missing from it.
        list.erase(std::remove_if(list.begin(), list.end(), [&](const ShopDataItem& d) { return !inSheet(d.index); }),
                   list.end());
        if (list.size() < sheet.size()) {
            for (const auto& row : sheet) {
                bool present = std::any_of(list.begin(), list.end(), [&](const ShopDataItem& d) { return d.index == row.index; });
                if (!present) list.push_back(ShopDataItem{row.index, row.itemCode, row.buy_count});
            }
        }
        DataController::SaveShopData();
    }
    if (type == "none") return;
    for (const auto& row : sheet) {
        if (row.buy_type != type) continue;
        auto it = std::find_if(list.begin(), list.end(), [&](const ShopDataItem& d) { return d.index == row.index; });
        // Only rows of the given buy_type return to the sheet's count: with "day", a daily row at
        // 0 whose buy_count is 3 goes back to 3, while a "week" row keeps its value.
        if (it != list.end()) it->buy_count = row.buy_count;
    }
    DataController::SaveShopData();
}

// ---- remote configuration --------------------------------------------------------------

void TimeManager::GetConfig() {
    PostThroughClient(GameController::server_url + "get_config.php", {},
                      [this](const std::string& result) { ConfigRequest(result); }, {});
}

void TimeManager::ConfigRequest(const std::string& result) {
    auto config = ConfigData::FromReply(result);
    auto* gc = GameController::Instance();
    // A reply that does not read leaves the previous configuration in force.
    if (!config || !gc) return;
    gc->SetConfig(std::move(*config));
    if (auto* ui = UIManager::Instance()) ui->SetNotice();
}

// ---- saving ----------------------------------------------------------------------------

bool TimeManager::isSaving() const { return engine::Time::time() < gateOpensAt_; }

TimeManager::SaveTicket TimeManager::Save(const std::string& type, bool forceSave) {
    auto progress = std::make_shared<SaveProgress>();
    if (!forceSave) {
        // A save refused by the gate returns a ticket already done with ok false, so a caller
        // waiting on it does not hang.
        if (isSaving()) {
            progress->done = true;
            return progress;
        }
        // A save at game time 10.0 keeps the gate shut until 11.0. Forced saves neither look at
        // the gate nor move it.
        gateOpensAt_ = engine::Time::time() + 1.0;
    }
    StartSave(type, CurrentIds(), progress);
    return progress;
}

void TimeManager::StartSave(const std::string& type, Ids ids, std::shared_ptr<SaveProgress> progress) {
    if (sessionClosed_ || ids.userId.empty()) {
        if (progress) Finish({progress}, false, {});
        return;
    }
    StartCoroutine(TimeCheckRoutine(type, true, std::move(ids), std::move(progress)));
}

void TimeManager::Finish(const Waiters& waiters, bool ok, const std::string& reply) {
    for (const auto& w : waiters) {
        // The first outcome stands. SendUpload counts on this: its finish handler reports failure
        // every time, which has no effect once the result handler has answered.
        if (!w || w->done) continue;
        w->done = true;
        w->ok = ok;
        w->reply = reply;
    }
}

void TimeManager::ResetSave() { gateOpensAt_ = -1; }

// Goes straight to the upload, with no time check, gate or ticket.
void TimeManager::SaveData(const std::string& type) { Upload(type, CurrentIds(), {}); }

void TimeManager::Upload(const std::string& type, Ids ids, Waiters waiters) {
    if (ids.userId.empty() || sessionClosed_) {
        Finish(waiters, false, {});
        return;
    }
    // One upload at a time: a save asked for meanwhile waits, and several such coalesce into
    // one that carries the record as it is when it goes.
    if (uploadInFlight_) {
        if (!pendingUpload_) pendingUpload_.emplace();
        // The latest tag and ids replace earlier ones while the waiters add up, so one merged
        // upload answers all of them.
        pendingUpload_->type = type;
        pendingUpload_->ids = std::move(ids);
        for (auto& w : waiters) pendingUpload_->waiters.push_back(std::move(w));
        return;
    }
    SendUpload(type, ids, std::move(waiters));
}

void TimeManager::SendUpload(const std::string& type, const Ids& ids, Waiters waiters) {
    std::string data = DataController::UploadText(Record());
    // Without text nothing is sent. Returning before the flag is set keeps later uploads from
    // queueing behind a request that never went out.
    if (data.empty()) {
        Finish(waiters, false, {});
        return;
    }
    // Must come before the post: without a client the finish handler runs inside PostThroughClient
    // and clears the flag, and setting it afterwards would leave it on.
    uploadInFlight_ = true;
    ++uploadsSent_;
    auto shared = std::make_shared<Waiters>(std::move(waiters));
    PostThroughClient(GameController::server_url + "save_data.php",
                      {{"client_version", GameController::appVersion},
                       {"name", Record().nickname},
                       {"user_id", ids.userId},
                       {"inside_id", ids.insideId},
                       {"log_type", type},
                       {"data", std::move(data)}},
                      [this, shared](const std::string& result) {
                          // Comes first because it may close the session, and the result on the
                          // next line depends on sessionClosed_.
                          OnCompleteRequest(result);
                          Finish(*shared, !sessionClosed_ && Contains(result, "업데이트 성공"), result);
                      },
                      [this, shared] {
                          Finish(*shared, false, {});   // failed or dropped: the handler did not run
                          UploadFinished();
                      });
}

void TimeManager::UploadFinished() {
    uploadInFlight_ = false;
    if (!pendingUpload_) return;
    // Moved out and emptied before Upload, since that upload may finish within the call and come
    // back here, where it would otherwise find the same pending save again.
    Pending next = std::move(*pendingUpload_);
    pendingUpload_.reset();
    Upload(next.type, std::move(next.ids), std::move(next.waiters));
}

void TimeManager::CloseSession(const std::string& message) {
    // Another device holds the account, or the server is down for maintenance: this session
    // must neither play on nor overwrite what the server holds.
    sessionClosed_ = true;
    if (pendingUpload_) {
        // Callers waiting on the merged save are answered now, because it will not be sent.
        Finish(pendingUpload_->waiters, false, {});
        pendingUpload_.reset();
    }
    // Ends the minute cycle as well; a check still waiting for its reply sees sessionClosed_ when
    // it resumes.
    CancelInvoke();
    engine::Time::SetTimeScale(0);
    if (auto* ui = UIManager::Instance()) ui->SetExitPanel(message);
}

void TimeManager::OnCompleteRequest(const std::string& result) {
    if (Contains(result, "DROVANER_SERVER_CHECK")) {
        std::string message;
        // The message is the text between the first two '@': "...@Back soon@..." gives "Back
        // soon". Without a second '@' it runs to the end, and without any it stays empty.
        std::size_t at = result.find('@');
        if (at != std::string::npos) {
            std::size_t next = result.find('@', at + 1);
            message = UnescapeLineBreaks(result.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        }
        CloseSession(message);
        return;
    }
    if (Contains(result, "기기변경")) {
        CloseSession("다른 기기에서 접속되었습니다.");
        return;
    }
    if (Contains(result, "업데이트 성공") && engine::PlayerPrefs::GetInt("push_alert", 1) == 1) {
        // Each stored save replaces the reminder with one 24 hours (86400 seconds) ahead by the
        // device clock, so it is due only after a day without a successful save.
        LocalPushManager::CancelAllNotifications();
        auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        LocalPushManager::SendNotification("오프라인 보상이 가득 찼어요!", "보상을 획득하고 금손실을 방지하세요!",
                                           now.count() + 24 * 3600);
    }
}

// ---- Base64 ----------------------------------------------------------------------------

std::string TimeManager::Base64Encoding(std::string_view bytes) { return Base64::Encode(bytes); }

std::optional<std::string> TimeManager::Base64Decoding(std::string_view text) { return Base64::Decode(text); }
