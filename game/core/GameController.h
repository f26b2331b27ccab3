#pragma once
// The state of the running game that is not part of the player's record: the server address,
// the map being played, the level chosen per key dungeon, the remote configuration and its lock
// lists, hot time, the stage boss state, the mail flags and a few latches. Made in the start-up
// scene, it lives for the whole run.
//
// Sections: lifetime · failure report · colour shift · array helpers

#include "core/ConfigData.h"
#include "core/EnumManager.h"
#include "core/Singleton.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Random.h"
#include "engine/animation/SkeletonAnimation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GameController : public Singleton<GameController> {
public:
    // The base address every server script name is appended to; ends with "/". The build's
    // address unless the command line names another.
    static inline std::string server_url;
    static inline std::string buildServerUrl = "http://127.0.0.1:8080/";
    // The app's version text, as the version gate and every upload name it.
    static inline std::string appVersion = GAME_VERSION;
    // The remote configuration names this build as the test build (DataController::test_version).
    static bool IsTestBuild();

    EnumManager::Maps nowMap = EnumManager::Maps::NomalStage;
    // [0] reinforce stone, [1] skill, [2] summon, [3] boss, [4] gold, [5] aura, [6] hextech
    std::vector<int> enterDungeonLevels;
    std::string dungeonPath;                 // deep link to reopen when the battle scene comes back
    std::optional<ConfigData> configData;    // none until the first configuration arrives
    std::vector<std::string> lockMessages, menuLock, storeLock;
    bool isHotTime = false;
    int hotTime = 2;
    bool isBossMonsterSpawn = false;
    int stageDieMonsterCount = 0;
    int dieTime = 0;                         // 1 while the defeat panel may not open again
    bool isPost = false, isInappPost = false;
    float postCooltime = 0, inappPostCooltime = 0;    // seconds
    bool duringGetPost = false, duringGetInappPost = false;
    std::vector<engine::Material*> MonsterMaterials;  // shared by every monster
    engine::GameObject* FpsObj = nullptr;
    engine::GameObject* DebugConsoleObj = nullptr;
    bool isAdmData = false;                  // enables the test-data setter
    bool _once = false;                      // this run's failure report has been sent
    // Over the whole run, across battle scene loads (the status line reports them).
    int skillCasts = 0;                      // active skills cast
    std::array<int, 14> skillCastsOf{};      // the same by skill index
    int summonStrikes = 0;                   // summon hits relayed to a target
    int shopBuys = 0;                        // purchases completed and reported
    int timeFreeTaken = 0;                   // free tiers of time-store offers taken
    int mailsClaimed = 0;                    // mails the server confirmed claimed

    // Sets configData and splits its three lock lists.
    void SetConfig(ConfigData config);

    // Posts the failure report of this run to "write_error_log.php".
    void ErrorLogWrite(const std::string& errorlog);
    // Reports not yet handed to the HTTP client, as ordered form fields.
    using Form = std::vector<std::pair<std::string, std::string>>;
    std::vector<Form> unsentReports;

    // 0 switches the monsters' colour shift off, 1 on; other values do nothing.
    void ChangeMonsterColor(int index);

    // Shows the first frame of `animationName` in this same frame, with no blend from before.
    static void PlaySpineAni(engine::SkeletonAnimation& animation, std::string_view animationName, bool loop);

    template <class T>
    static std::vector<T> GetObjectCount(const std::vector<T>& array, int count) {
        auto n = static_cast<std::size_t>(std::clamp<long long>(count, 0, static_cast<long long>(array.size())));
        return std::vector<T>(array.begin(), array.begin() + static_cast<std::ptrdiff_t>(n));
    }

    // Fisher-Yates from the end, on the world's seeded source.
    template <class T>
    static void Shuffle(std::vector<T>& array) {
        for (int n = static_cast<int>(array.size()); n >= 2; --n) {
            int j = engine::Random::Range(0, n);
            std::swap(array[static_cast<std::size_t>(n - 1)], array[static_cast<std::size_t>(j)]);
        }
    }

    // Item codes: credits `count` of the coded item to the player record (unknown codes do
    // nothing), and its display name (empty for "exp" and unknown codes). Neither saves,
    // refreshes a screen or raises a currency event: the caller does.
    void GetItem(const std::string& type, double count);
    std::string GetItemName(const std::string& type) const;

    // The test-data setter: high levels everywhere, only while isAdmData is set. Nothing in the
    // game binds a control to it.
    void SetAdmSetting();
    void SetEquip(int level, int count, int equipIndex, int advLevel);
    void SetAura(bool isOwn, int level, int count, int equipAuraIndex);

    // '|'-split keeping empty pieces: "a|" gives "a" and "".
    static std::vector<std::string> SplitLockList(std::string_view text);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleLog(const engine::LogMessage& message);
    void RecomputeStats();                   // after a grant that changes the stat totals
    void GrantExperience(double count);      // hands "exp" to the experience rules

    engine::HandlerId logHandler_ = 0;
    static int HsvShift();
    static int HsvSaturation();
    static int HsvBrightness();
};
