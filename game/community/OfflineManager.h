#pragma once
// The offline reward: the seconds since the last stored save, at most a day, counted as kills on
// the frontier stage and turned into gold, experience, materials, soul and equipment pieces,
// credited at once and saved under "offline : " and the seconds, then shown in its popup. The
// popup's button only lists the same again in the reward popup: it credits nothing.

#include "core/Singleton.h"
#include "data/BigValue.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class OfflineManager : public Singleton<OfflineManager> {
public:
    // True when the reward was credited and its own save requested; false when it declined (the
    // "offline" lock), so the caller's save must still go to the server.
    bool SetRewardInfo(int offlineTime);
    void GetItemButton();

    // The counters of the last computation, kept for the popup.
    double goldCount = 0;
    double getExp = 0;
    int stoneCount = 0;
    int diceCount = 0;
    int rubyCount = 0;
    BigValue getMonsterSoul;
    int costumeCoinCount = 0;
    int getHatCount = 0, getGloveCount = 0, getRobeCount = 0;

    int stageIndex = 0;            // the frontier stage the reward was counted on
    int equipIndex = 0;            // the piece index of hats, gloves and robes

    // The popup; cells of hats, gloves and robes in that order.
    engine::GameObject* Panel = nullptr;
    engine::Text *OfflineTimeText = nullptr, *GoldText = nullptr, *ExpText = nullptr;
    engine::GameObject *ReinforceStoneItem = nullptr, *DiceItem = nullptr, *RubyItem = nullptr,
                       *CostumeCoinItem = nullptr, *MonsterSoulItem = nullptr;
    engine::Text *ReinforceStoneText = nullptr, *DiceText = nullptr, *RubyText = nullptr,
                 *CostumeCoinText = nullptr, *MonsterSoulText = nullptr;
    std::array<engine::GameObject*, 3> EquipItems{};
    std::array<engine::Image*, 3> EquipImage{}, BackgroundImage{}, BackgroundEdge{};
    std::array<engine::Text*, 3> EquipCountText{}, GradeText{};
    std::array<engine::GameObject*, 4> HatStars{}, GloveStars{}, RobeStars{};

    static inline int lastSeconds = 0;   // the capped seconds of this run's last reward, for the status line

    static constexpr int kMaxSeconds = 86400;
    static int KillsPerSecond(int stageIndex);
    static std::string TimeText(int seconds);     // "24h 00m 00s"

    // The manager and its popup "OfflinePanel" (in `panel`'s window `body`).
    static OfflineManager& Build(engine::GameObject& panel, engine::GameObject& body);

private:
    void ShowAmounts();
    void ShowEquipCells();
};
