#pragma once
// The offline reward: the seconds since the last stored save, at most a day, counted as kills on
// the frontier stage and turned into gold, experience, materials, soul and equipment pieces,
// credited at once and saved under "offline : " and the seconds.

#include "core/Singleton.h"
#include "data/BigValue.h"

#include <string>

class OfflineManager : public Singleton<OfflineManager> {
public:
    // True when the reward was credited and its own save requested; false when it declined (the
    // "offline" lock), so the caller's save must still go to the server.
    bool SetRewardInfo(int offlineTime);

    // The counters of the last computation, kept for the popup.
    double goldCount = 0;
    double getExp = 0;
    int stoneCount = 0;
    int diceCount = 0;
    int rubyCount = 0;
    BigValue getMonsterSoul;
    int costumeCoinCount = 0;
    int getHatCount = 0, getGloveCount = 0, getRobeCount = 0;

    // What the popup shows.
    std::string OfflineTimeText;
    int equipIndex = 0;            // the piece index of hats, gloves and robes
    bool panelShown = false;

    static constexpr int kMaxSeconds = 86400;
    static int KillsPerSecond(int stageIndex);
    static std::string TimeText(int seconds);     // "24h 00m 00s"
    static std::string GradeName(int equipIndex);
};
