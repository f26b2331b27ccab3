/*
 * Drives one run of a key dungeon or tower from events: enabling it reads the sheet row, sets up
 * title, clock and bars, and half a second later calls in the monsters. After that the time event
 * steps the clock, kills count towards the target, and either of these or the character's death
 * leads to Clear or Fail. isEndGame freezes the clock, while reported_ makes sure a single outcome
 * reaches the result panel. The stone dungeon differs: its kill target summons a boss, and the
 * boss's death clears the run after a slow-motion finish.
 */
#include "dungeons/DungeonRun.h"
// Sections: set-up · clock · kills and death · results

#include "battle/CharacterControllData.h"
#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonRewardManager.h"
#include "dungeons/KeyDungeons.h"
#include "skills/SkillController.h"
#include "startup/UIManager.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

using Maps = EnumManager::Maps;

namespace {

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetSlider(engine::Slider* slider, float max, float value) {
    if (!slider) return;
    slider->SetMaxValue(max);
    slider->SetValue(value);
}

}  // namespace

// The table is static because each run keeps a reference to its row, and ByMap hands out pointers
// into it.
const std::array<DungeonRun::Member, 8>& DungeonRun::Members() {
    static const std::array<Member, 8> members{{
        {"StoneDungeon", Maps::ReinforceStoneDungeon, 0, "강화석 던전 ", false},
        {"SkillDungeon", Maps::SkillDungeon, 1, "영혼의 숲 ", true},
        {"SummonDungeon", Maps::SummonDungeon, 2, "소환수 던전", true},
        {"GoldDungeon", Maps::GoldDungeon, 4, "보물 던전 ", false},
        {"AuraDungeon", Maps::AuraDungeon, 5, "오라 던전 ", false},
        {"HextechDungeon", Maps::HextechDungeon, 6, "마법공학 던전 ", false},
        {"TowerManager", Maps::InfinityTower, -1, "무한의 탑 ", false},
        {"Tower2Manager", Maps::HextechTower, -1, "연구기지 ", false},
    }};
    return members;
}

// Null for a map that none of the rows names.
const DungeonRun::Member* DungeonRun::ByMap(Maps map) {
    for (const Member& m : Members())
        if (m.map == map) return &m;
    return nullptr;
}

// ---- set-up ----------------------------------------------------------------------------------

void DungeonRun::OnEnable() {
    // The mine hears its boss's death before anything else of the run.
    if (IsMine()) EventManager::DungeonBossDieEvent.Add(this, &DungeonRun::Clear);
    EventManager::MonsterDieEvent.Add(this, &DungeonRun::MonsterDie);
    EventManager::CharacterDieEvent.Add(this, &DungeonRun::CharacterDie);
    EventManager::TimeEvent.Add(this, &DungeonRun::SetTime);

    // The row must be read before SetDungeonInfo, which takes the level, the time limit, the kill
    // target and the floor count from it.
    ReadRow();
    if (UIManager* ui = UIManager::Instance()) ui->SetMainUI(static_cast<int>(member.map));
    SetDungeonInfo();
}

// Removes what OnEnable added, under the same condition for the boss event, so a disabled run no
// longer reacts to kills or ticks.
void DungeonRun::OnDisable() {
    if (IsMine()) EventManager::DungeonBossDieEvent.Remove(this, &DungeonRun::Clear);
    EventManager::MonsterDieEvent.Remove(this, &DungeonRun::MonsterDie);
    EventManager::CharacterDieEvent.Remove(this, &DungeonRun::CharacterDie);
    EventManager::TimeEvent.Remove(this, &DungeonRun::SetTime);
}

void DungeonRun::ReadRow() {
    const GameData::Tables& t = GameData::tables();
    const PlayerData& pd = DataController::playerData();
    // Slots from 0 up take the stored entry row; the two towers share slot -1 and are told apart
    // by their map.
    dungeonInfo = member.slot >= 0            ? KeyDungeons::EntryRow(member.slot)
                  : member.map == Maps::InfinityTower ? pd.infinityTowerIndex
                                                      : pd.infinityTowerIndex2;
    bool found = false;
    // One lambda serves all the sheets: the requires tests are decided at compile time for each
    // row type, so a sheet without clearCount or floorIndex still compiles and leaves that field
    // as it was. A null row changes nothing.
    auto take = [&](const auto* row) {
        if (!row) return;
        found = true;
        level = row->level;
        clearTime = row->clearTime;
        if constexpr (requires { row->clearCount; }) clearCount = row->clearCount;
        if constexpr (requires { row->floorIndex; }) floorIndex = row->floorIndex;
    };
    switch (member.map) {
        case Maps::ReinforceStoneDungeon: take(KeyDungeons::RowOf(t.dungeonStoneInfo, dungeonInfo)); break;
        case Maps::SkillDungeon: take(KeyDungeons::RowOf(t.dungeonSkillInfo, dungeonInfo)); break;
        case Maps::SummonDungeon: take(KeyDungeons::RowOf(t.dungeonSummonInfo, dungeonInfo)); break;
        case Maps::GoldDungeon: take(KeyDungeons::RowOf(t.goldDungeonInfo, dungeonInfo)); break;
        case Maps::AuraDungeon: take(KeyDungeons::RowOf(t.dungeonAuraInfo, dungeonInfo)); break;
        case Maps::HextechDungeon: take(KeyDungeons::RowOf(t.hextechDungeonInfo, dungeonInfo)); break;
        case Maps::InfinityTower: {
            const TowerInfoObj* row = KeyDungeons::RowOf(t.towerInfo, dungeonInfo);
            take(row);
            if (row) SetText(TipInfoText, row->desc);
            break;
        }
        case Maps::HextechTower: take(KeyDungeons::RowOf(t.hextechTowerInfo, dungeonInfo)); break;
        default: break;
    }
    // A row the sheet lacks would play forever: the run fails at its first tick.
    if (!found) engine::Debug::LogWarning(std::string(member.manager) + ": no sheet row " + std::to_string(dungeonInfo));
}

void DungeonRun::SetDungeonInfo() {
    // floorIndex serves as a count here: 2 switches on entries 0 and 1 of each list. Lists that
    // are too short and null entries are skipped.
    if (member.floors)
        for (int k = 0; k < floorIndex; ++k)
            for (auto* list : {&Floors, &Objects, &Monsters})
                if (k < static_cast<int>(list->size()) && (*list)[static_cast<std::size_t>(k)])
                    (*list)[static_cast<std::size_t>(k)]->SetActive(true);
    SetText(StageInfoText, member.title + std::to_string(level) + "단계");
    // Without a sheet row clearTime keeps its initial 0, so the clock starts expired.
    time = static_cast<float>(clearTime);
    SetSlider(TimeSlider, static_cast<float>(clearTime), time);
    SetSlider(DieMonsterSlider, static_cast<float>(Target()), 0);
    DieMonsterCount = 0;
    isEndGame = false;
    // The half second is a pending Invoke, so the CancelInvoke in Clear would drop it too.
    Invoke("initMonster", 0.5f, [this] { initMonster(); });
}

// The spawn points listen for the first event and place their monsters. The character looks for a
// target after that, when there is something to find.
void DungeonRun::initMonster() {
    EventManager::Instance().InitDungeonMonster();
    EventManager::Instance().SpawnSummon();
    if (CharacterControllData* c = CharacterControllData::Instance()) c->ReTarget();
    if (SkillController* skills = SkillController::Instance()) skills->DelaySkillActivate();
}

// ---- clock -----------------------------------------------------------------------------------

std::string DungeonRun::TimeLabel(float seconds) {
    // Rounds to whole tenths first, so the text is built from integers. 0.25 gives 2.5, rounds to
    // the even 2 and reads 0.2s; 0.75 gives 7.5, rounds to 8 and reads 0.8s. The sign is taken
    // after rounding, so -0.04 reads 0s without a minus.
    const long tenths = std::lround(std::nearbyint(static_cast<double>(seconds) * 10.0));   // halves to even
    const long whole = std::labs(tenths);
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(whole / 10);
    if (whole % 10 != 0) text += "." + std::to_string(whole % 10);
    return text + "s";
}

// Changes the caller's clock in place and does not stop at zero; the caller decides when time is
// up.
void DungeonRun::StepClock(float& time, engine::Text* label, engine::Slider* bar) {
    time -= 0.1f;
    SetText(label, TimeLabel(time));
    if (bar) bar->SetValue(time);
}

void DungeonRun::SetTime() {
    // Set by a death, a clear or the timeout itself, so the clock cannot add a second failure
    // while a result is pending.
    if (isEndGame) return;
    // Tested before the step: a 30 s limit ends on the 301st tick.
    if (time > 0) {
        StepClock(time, TimeText, TimeSlider);
        return;
    }
    isEndGame = true;
    Fail();
}

// ---- kills and death -------------------------------------------------------------------------

void DungeonRun::MonsterDie() {
    ++DieMonsterCount;
    if (DieMonsterSlider) DieMonsterSlider->SetValue(static_cast<float>(DieMonsterCount));
    // After a result the bar moves only.
    if (reported_ || DieMonsterCount != Target()) return;
    if (IsMine()) {
        // The mine is not cleared by its kill count; Clear arrives through the boss event.
        if (MapController* map = MapController::Instance()) map->InitDungeonBoss();
        return;
    }
    Clear();
}

// Freezes the clock at once but fails a second later. Until then reported_ is still false, so a
// last kill can complete the target and win the run. Should the event come twice, the second Fail
// returns at its own check.
void DungeonRun::CharacterDie() {
    if (reported_) return;
    isEndGame = true;
    Invoke("Fail", 1.0f, [this] { Fail(); });
}

// ---- results ---------------------------------------------------------------------------------

void DungeonRun::Clear() {
    if (reported_) return;
    // A failure pending from a death in the last second gives way to the clear.
    CancelInvoke();
    isEndGame = true;
    if (IsMine()) {
        // Set now, though the panel is told only at the end of the finish. Otherwise a death
        // during the slow motion could still report a failure.
        reported_ = true;
        StartCoroutine(SlowMotionFinish(BlackBackground));
        return;
    }
    Report(true);
}

// Static, so it works on the image passed in and leaves reported_ to the caller. It has to run to
// its end: full speed comes back after the first wait, and the result is handed over after the
// second.
engine::Routine DungeonRun::SlowMotionFinish(engine::Image* BlackBackground) {
    engine::Time::SetTimeScale(0.5f);
    if (BlackBackground) BlackBackground->color = engine::Color{0, 0, 0, 0.7f};
    co_await engine::Seconds(1.0f);
    engine::Time::SetTimeScale(1);
    co_await engine::Seconds(1.0f);
    if (BlackBackground) BlackBackground->SetAlpha(0);
    if (DungeonRewardManager* result = DungeonRewardManager::Instance()) result->SetDungeonResult(true);
}

// Reached straight from the clock or delayed from a death. The character is halted and the
// monsters are despawned before the panel opens.
void DungeonRun::Fail() {
    if (reported_) return;
    if (CharacterControllData* c = CharacterControllData::Instance()) c->StopMotion();
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DespawnAll(false);
    Report(false);
}

void DungeonRun::Report(bool isClear) {
    // Set before the call, so anything the result panel sets off finds the run already closed.
    reported_ = true;
    if (DungeonRewardManager* result = DungeonRewardManager::Instance()) result->SetDungeonResult(isClear);
}
