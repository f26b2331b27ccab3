#pragma once
// The game's clock and scheduler. The device clock is never trusted: the date and time come from
// the server's time script, and everything that depends on the calendar is judged on it.
//
// Sections: timers · the time check · calendar resets · shop counters · remote configuration ·
//           saving · Base64

#include "core/DateTime.h"
#include "core/Singleton.h"
#include "core/TimeCheckReply.h"

#include "engine/Delegate.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TimeManager : public Singleton<TimeManager> {
public:
    // How one save ended: done once its upload was answered or failed, or once the save stopped
    // without uploading (no account, failed or refused time check, offline reward taken, session
    // closed); ok when the server stored the record. A caller that must not quit before its save
    // is through (exit, logout) waits on done.
    struct SaveProgress {
        bool done = false;
        bool ok = false;
        std::string reply;
    };
    using SaveTicket = std::shared_ptr<const SaveProgress>;

    int event_index = 13;      // generation of the first event this build runs
    int event_index2 = 12;     // generation of the second event this build runs
    int index = 0;             // scene loads seen
    int cleanTime = 0;         // one-second ticks since the last asset clean-up
    std::optional<DateTime> currentTime;   // server time of the last accepted check
    std::string lastOfflineCheckDate;      // last-save stamp already paid this run

    // The save gate: closed from an unforced save until 1 s of game time later. Kept as a time
    // stamp, so restarting the timers can never leave it closed.
    bool isSaving() const;

    // ---- timers
    void StartGameTime();
    void TimeCheck();                      // one 60-second cycle

    // ---- calendar resets
    void CheckReset(const std::string& lastDate, const std::string& serverDate);
    void ResetDay();
    void ResetWeek();
    void ResetMonth();
    void ResetGuildMission();
    void Attendance();
    void CheckEvent();
    void CheckEvent2();
    void SetDungeonKeys();
    void CheckHotTime();
    void CleanAsset();
    void ResetCleanAsset();

    // ---- shop counters
    void SetShopData(const std::string& type);

    // ---- remote configuration
    void GetConfig();
    void ConfigRequest(const std::string& result);

    // ---- saving
    // The ids are taken now: clearing them afterwards (logout) cannot drop or misdirect this save.
    SaveTicket Save(const std::string& type, bool forceSave);
    void ResetSave();
    void SaveData(const std::string& type);
    void OnCompleteRequest(const std::string& result);
    int uploadsSent() const { return uploadsSent_; }      // for the status line
    // A maintenance or other-device reply closed this session: the forced-exit panel is up, the
    // game stands still and nothing more is sent.
    bool sessionClosed() const { return sessionClosed_; }

    // ---- Base64 (RFC 4648, with padding)
    static std::string Base64Encoding(std::string_view bytes);
    static std::optional<std::string> Base64Decoding(std::string_view text);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // At most this many forced "serverTimeError" retries follow one another at once; after that
    // the next 60-second cycle tries again.
    static constexpr int kServerTimeRetries = 3;

    // Seconds a time check may wait for the server before it counts as failed.
    static constexpr double kTimeCheckTimeout = 10.0;
    double timeCheckTimeout = kTimeCheckTimeout;

    // A time check that fails (no answer in time, an error status, a reply that does not read)
    // is logged and counted; this many in a row hand over to the reconnect handling, which
    // pauses the game until the time script answers again and then saves.
    static constexpr int kTimeCheckFailuresBeforeReconnect = 3;
    int timeCheckFailures() const { return timeCheckFailures_; }

private:
    using Waiters = std::vector<std::shared_ptr<SaveProgress>>;
    struct Ids {
        std::string userId, insideId;
    };
    static Ids CurrentIds();
    engine::Routine TimeCheckRoutine(std::string type, bool isSave, Ids ids, std::shared_ptr<SaveProgress> progress);
    void StartSave(const std::string& type, Ids ids, std::shared_ptr<SaveProgress> progress);
    void Upload(const std::string& type, Ids ids, Waiters waiters);
    void UploadFinished();
    void SecondTick();
    void EventGenerations();
    void SendUpload(const std::string& type, const Ids& ids, Waiters waiters);
    void CloseSession(const std::string& message);
    static void Finish(const Waiters& waiters, bool ok, const std::string& reply);
    void TimeCheckFailed(const std::string& why);

    engine::HandlerId sceneLoaded_ = 0;
    double gateOpensAt_ = -1;              // game time
    int serverTimeRetries_ = 0;
    int timeCheckFailures_ = 0;            // in a row
    bool uploadInFlight_ = false;
    struct Pending {
        std::string type;    // the tag of the last save asked meanwhile
        Ids ids;
        Waiters waiters;     // every save that coalesced into it
    };
    std::optional<Pending> pendingUpload_;
    int uploadsSent_ = 0;
    bool sessionClosed_ = false;
};
