#pragma once
// One lockable tab button. Keys with a lock rule ("ability", "relic", "dungeon_challenge" and
// their "1" forms) judge the lock on the guide missions, the gold stats or the advanced relic;
// any other key is a plain tab that only switches between its normal and selected looks.

#include "core/Singleton.h"

#include "engine/Math.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}
struct PlayerRecordFields;

class Tab : public engine::Component {
public:
    void CheckIsLock();
    void SetTabInfo(int selectIndex);   // stores selectedIndex, then CheckIsLock
    void LockMessage();                 // toasts `message`
    // Gives the tab its lock rule; an active tab re-evaluates and (un)subscribes at once.
    void SetRule(std::string ruleKey, std::string ruleLockType, int ruleUnlockIndex, std::string ruleMessage);

    int selectedIndex = 0;
    int index = 0;
    bool isLock = false;                // as last evaluated
    std::string key;
    std::string lockType;               // "tutorial" or "adv_ability" for ability tabs
    int unlockIndex = 0;
    engine::GameObject* Nomal = nullptr;
    engine::GameObject* Select = nullptr;
    engine::GameObject* Lock = nullptr; // may be absent on plain tabs
    std::string message;

    // The thirteen gold stats in their fixed order: sheet key and the record's level.
    struct GoldStat {
        std::string_view key;
        int PlayerRecordFields::*level;
    };
    static const std::array<GoldStat, 13>& GoldStats();
    // The stat sheet's maximum level of a gold stat; none without the sheet row.
    static std::optional<int> GoldStatMax(std::string_view key);
    static bool AllGoldStatsAtMax();
    static void Show(engine::GameObject* object, bool visible);
    // A tab button under `parent` with its normal, selected and locked looks and its title; the
    // caller binds what a click does.
    static Tab& NewButton(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                          engine::Vector2 size, const std::string& title, float fontSize, int tabIndex);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLooks(bool locked);
    void Listen(bool on);
    bool listening_ = false;
};
