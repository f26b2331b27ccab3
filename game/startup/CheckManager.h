#pragma once
// The red dots of the battle scene's menu buttons and tabs: each tells the player that
// something can be done there. Every dot is recomputed from the record, the sheets and a few
// flags of other managers, once when the scene starts and then every second of game time; it
// only shows or hides dots and changes nothing else.
//
// Sections: the run · gates · notices

#include "core/GameData.h"
#include "core/Singleton.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

class CheckManager : public Singleton<CheckManager> {
public:
    // `sheets` null: the loaded sheets. Else they must outlive the manager.
    explicit CheckManager(const GameData::Tables* sheets = nullptr) : sheets_(sheets) {}

    // ---- the run
    void CheckNotice();

    // ---- gates: the guide-mission rule at that position is met (a position without a rule is)
    bool CheckLockMenu(int index) const;
    bool CheckLockAbilityTab(int index) const;

    // ---- notices
    bool GoldStatNotice() const;
    bool LevelStatNotice() const;
    bool PromotionNotice() const;
    bool SummonNotice() const;
    bool SkillNotice() const;
    bool TranscendNotice();
    bool DailyMissionNotice() const;
    bool WeeklyMissionNotice() const;
    bool RepeatMissionNotice() const;
    bool StagePassNotice() const;
    bool LevelPassNotice() const;
    bool NewbiePassNotice() const;
    bool AttendanceNotice() const;
    bool PostNotice() const;
    bool InappPostNotice() const;
    bool RouletteNotice() const;
    bool GuildMissionNotice() const;
    bool GuildWaitMemberNotice() const;
    bool EventAttendanceNotice() const;
    bool EventAttendance2Notice() const;
    bool RandomEventNotice() const;
    bool RandomEvent2Notice() const;
    bool CollectionNotice() const;
    bool SoulStatNotice() const;

    // The server time is known and before the configured event_1 to event_4.
    static bool ServerTimeBefore(int event);

    // Dot objects, set in the scene.
    std::vector<engine::GameObject*> MenuNoties;     // by menu button position (18)
    std::array<engine::GameObject*, 3> AbilityNoties{};
    std::array<engine::GameObject*, 2> SkillNoties{};
    std::array<engine::GameObject*, 3> MissionNoties{};
    std::array<engine::GameObject*, 3> PassNoties{};
    std::array<engine::GameObject*, 2> PostNoties{};
    engine::GameObject* GuildMissionNoti = nullptr;
    engine::GameObject* GuildWaitMemberNoti = nullptr;
    engine::GameObject* StatUpgradeNoti = nullptr;
    std::array<engine::GameObject*, 4> EventNoties{};

    const std::array<int, 5> monsterCounts{500, 1000, 2000, 4000, 8000};
    std::vector<int> equipCountArray;   // reused by the transcend check

    void Start() override;

private:
    const GameData::Tables& Sheets() const;
    void SetMenu(int position, bool lit);
    static void Set(engine::GameObject* dot, bool lit);

    const GameData::Tables* sheets_ = nullptr;
};
