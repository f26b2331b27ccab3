#pragma once
// The run of a key dungeon or a tower (StoneDungeon, SkillDungeon, SummonDungeon, GoldDungeon,
// AuraDungeon, HextechDungeon, TowerManager, Tower2Manager: one design, the member row says what
// differs), on the map's root object: a title, a clock counting the level's time limit down and
// a kill bar. It clears when the kills reach the level's target (the mine: 27 kills, then its
// boss) and fails when the clock runs out or the character dies; the result panel takes the
// outcome, exactly once per run.
//
// Sections: set-up · clock · kills and death · results

#include "core/EnumManager.h"

#include "engine/Component.h"
#include "engine/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class DungeonRun : public engine::Component {
public:
    struct Member {
        const char* manager;      // the class name, also the component's object name
        EnumManager::Maps map;
        int slot;                 // the key-dungeon slot; -1 for the towers
        const char* title;        // before the level and "단계"
        bool floors;              // shows `floorIndex` floors
    };
    static const std::array<Member, 8>& Members();
    static const Member* ByMap(EnumManager::Maps map);
    static constexpr int kMineKills = 27;

    explicit DungeonRun(const Member& m) : member(m) {}

    void SetDungeonInfo();
    void initMonster();
    void SetTime();
    void MonsterDie();
    void CharacterDie();
    void Clear();
    void Fail();
    // The clock's label: one decimal, halves to even, shortest form, then "s" ("29.9s", "12s").
    static std::string TimeLabel(float seconds);
    // One 0.1 s step of a fight's clock in single precision, shown on its label and bar.
    static void StepClock(float& time, engine::Text* label, engine::Slider* bar);
    // The boss fights' finish: 1 s of game time at half speed under the darkening, 1 s at full
    // speed, then the clear on the result panel.
    static engine::Routine SlowMotionFinish(engine::Image* BlackBackground);

    const Member& member;
    float time = 0;               // seconds left, single precision as the clock counts
    int DieMonsterCount = 0;
    bool isEndGame = false;
    int level = 0;
    int dungeonInfo = 0;          // the sheet row played
    int clearTime = 0, clearCount = 0, floorIndex = 0;

    engine::Text* StageInfoText = nullptr;
    engine::Text* TimeText = nullptr;
    engine::Text* TipInfoText = nullptr;     // the infinity tower's tip
    engine::Slider* TimeSlider = nullptr;
    engine::Slider* DieMonsterSlider = nullptr;
    std::vector<engine::GameObject*> Floors, Objects, Monsters;   // by floor
    engine::Image* BlackBackground = nullptr;                      // the mine's darkening

    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsMine() const { return member.map == EnumManager::Maps::ReinforceStoneDungeon; }
    int Target() const { return IsMine() ? kMineKills : clearCount; }
    void ReadRow();
    void Report(bool isClear);

    bool reported_ = false;       // the result is given (or the mine's finish is under way)
};
