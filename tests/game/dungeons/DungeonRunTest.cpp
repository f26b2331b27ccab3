/*
 * Checks how a dungeon run ends: by its clock, a death, the kill target, a boss or the exit. A
 * test enters a map through the fixture, then raises kills and deaths on the event bus or calls
 * the clock's tick itself, and lets time pass with f.Run. Outcomes are read from two static
 * counters, one for runs that ended with a result and one for those that were cleared, so both are
 * zeroed before each test. Calm comes after the map is entered and before time passes.
 */
#include "DungeonFixture.h"

#include "battle/CharacterHp.h"
#include "battle/Monster.h"
#include "core/EventManager.h"
#include "dungeons/DungeonMonsterSpawn.h"
#include "dungeons/DungeonRun.h"
#include "dungeons/ExitDungeon.h"

#include "engine/Clock.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using Maps = EnumManager::Maps;

class DungeonRunTest : public ::testing::Test {
protected:
    PlayerData& record() { return f.record(); }
    // Dereferences the lookup unchecked, so a dungeon map must have been entered first.
    DungeonRun& Run() { return *f.tw.world().FindObjectOfType<DungeonRun>(); }
    static EventManager& Bus() { return EventManager::Instance(); }
    int Results() const { return DungeonRewardManager::results; }
    int Clears() const { return DungeonRewardManager::clears; }
    // The character cannot be hurt and hits nothing, so the run moves only by what a test does.
    void Calm() {
        // Zero attack keeps the character's own hits from adding kills to the ones a test raises.
        f.dc->atk = BigValue(0);
        if (auto* hp = CharacterHp::Instance()) hp->invincibility = true;
    }

    DungeonRunTest() {
        DungeonRewardManager::results = DungeonRewardManager::clears = 0;
        record().gemData = {};
        record().gemData.stoneKey = record().gemData.auraKey = record().gemData.summonKey = 5;
    }

    DungeonFixture f;
};

TEST(DungeonRunClock, TheLabelHasOneDecimalHalvesToEvenAndTheShortestForm) {
    struct Case {
        float seconds;
        const char* label;
    };
    // 11.9999313 rounds to 12.0 and loses its ".0". 0.25 is exact in binary, so it is a true tie
    // and goes to the even 0.2. The tiny negative value must read "0s", without a minus sign.
    const Case cases[] = {{29.9f, "29.9s"}, {12.0f, "12s"}, {11.9999313f, "12s"}, {0.25f, "0.2s"}, {0.0f, "0s"},
                          {-7.8e-05f, "0s"}, {60.0f, "60s"}};
    for (const Case& c : cases) EXPECT_EQ(DungeonRun::TimeLabel(c.seconds), c.label) << c.seconds;
}

TEST_F(DungeonRunTest, AThirtySecondLevelOutOfReachFailsOnTheThreeHundredAndFirstTick) {
    f.EnterOn(Maps::AuraDungeon);
    DungeonRun& run = Run();
    // Ticks are called by hand, each taking 0.1 s: 30 becomes 29.9 after the first and 12 after
    // the 180th. After 300 ticks about zero is left and the run still goes on; the next tick ends
    // it.
    run.time = 30;
    run.SetTime();
    EXPECT_EQ(run.TimeText->text, "29.9s");
    for (int tick = 2; tick <= 300; ++tick) {
        run.SetTime();
        if (tick == 180) {
            EXPECT_EQ(run.TimeText->text, "12s");
        }
    }
    EXPECT_FALSE(run.isEndGame);
    EXPECT_EQ(Results(), 0);
    run.SetTime();
    EXPECT_TRUE(run.isEndGame);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(Clears(), 0);
    // A tick after the end must not report a second result.
    run.SetTime();
    EXPECT_EQ(Results(), 1);
}

TEST_F(DungeonRunTest, TheKillReachingTheTargetClearsAtOnceAndLaterKillsMoveTheBarOnly) {
    f.EnterOn(Maps::AuraDungeon);
    DungeonRun& run = Run();
    const int target = GameData::tables().dungeonAuraInfo[0].clearCount;
    EXPECT_EQ(run.StageInfoText->text, "오라 던전 1단계");
    EXPECT_FLOAT_EQ(run.DieMonsterSlider->maxValue(), static_cast<float>(target));
    // Starts at 1, so this raises one kill fewer than the target and the next one decides.
    for (int k = 1; k < target; ++k) Bus().MonsterDie();
    EXPECT_EQ(Results(), 0);
    Bus().MonsterDie();
    EXPECT_EQ(Clears(), 1);
    // The run is already cleared: this kill still raises the count to target + 1, but neither it
    // nor the death below may add a result. The 1.5 s wait outlasts the one second a failure would
    // take.
    Bus().MonsterDie();
    Bus().CharacterDie();
    f.Run(1.5);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(run.DieMonsterCount, target + 1);
}

TEST_F(DungeonRunTest, ADeathStopsTheClockAndFailsOneSecondLaterWhenTheMonstersGoBack) {
    f.EnterOn(Maps::AuraDungeon);
    Calm();
    f.Run(0.7);   // the monsters come 0.5 s after the set-up
    DungeonRun& run = Run();
    EXPECT_EQ(f.ActiveCount("aura_mon"), 30);
    Bus().CharacterDie();
    // Read right after the death, so any later tick of the clock would show as a difference.
    const float stopped = run.time;
    f.Run(0.9);
    EXPECT_FLOAT_EQ(run.time, stopped);
    EXPECT_EQ(Results(), 0);
    EXPECT_EQ(f.ActiveCount("aura_mon"), 30);
    // 0.9 + 0.2 = 1.1 s since the death, just past the one second delay. The failure and the
    // return of the monsters are both seen only now.
    f.Run(0.2);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(Clears(), 0);
    EXPECT_EQ(f.ActiveCount("aura_mon"), 0);
}

TEST_F(DungeonRunTest, AClearInTheSecondAfterADeathCancelsTheFailure) {
    f.EnterOn(Maps::AuraDungeon);
    const int target = GameData::tables().dungeonAuraInfo[0].clearCount;
    for (int k = 1; k < target; ++k) Bus().MonsterDie();
    Bus().CharacterDie();
    f.Run(0.5);
    Bus().MonsterDie();
    // 1.5 s after the death the failure would long have come. A single result that is also a clear
    // shows that it was dropped, not merely delayed.
    f.Run(1.0);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(Clears(), 1);
}

TEST_F(DungeonRunTest, TheMinesTwentySeventhKillCallsItsBossWhoseDeathClearsInSlowMotion) {
    f.EnterOn(Maps::ReinforceStoneDungeon);
    Calm();
    f.Run(0.7);
    DungeonRun& run = Run();
    EXPECT_EQ(f.ActiveCount("m33"), DungeonRun::kMineKills);
    EXPECT_EQ(f.ActiveCount("m34"), 0);
    // These are bare events with no monster hit, so the boss is called by the count alone.
    for (int k = 0; k < DungeonRun::kMineKills; ++k) Bus().MonsterDie();
    EXPECT_EQ(f.ActiveCount("m34"), 1);
    EXPECT_EQ(f.sound->bgmIndex, 7);
    Bus().MonsterDie();   // a leftover after the 27th calls no second boss
    EXPECT_EQ(f.ActiveCount("m34"), 1);

    // A death, then the boss's death within the second: a clear and no failure.
    Bus().CharacterDie();
    f.Run(0.3);
    Bus().DungeonBossDie();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(run.BlackBackground->alpha(), 0.7f);
    // 1.9 s at half speed is 0.95 s of game time, so the slow motion still holds. The next 0.2 s
    // brings it to 1.05 s and normal speed returns, and the clear is reported only within the
    // second after that.
    f.Run(1.9);   // one second of game time at half speed
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    f.Run(0.2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Results(), 0);
    f.Run(1.0);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(Clears(), 1);
    EXPECT_FLOAT_EQ(run.BlackBackground->alpha(), 0.0f);
    // 27 kills and the leftover make 28: the boss's death is not counted here.
    EXPECT_EQ(run.DieMonsterCount, DungeonRun::kMineKills + 1);
}

TEST_F(DungeonRunTest, TheSoulForestAndTheSummonDungeonShowTheirRowsFloors) {
    // The row to play and the grade are written before entering, because the title, the floors and
    // the monster template are checked against them once the run is set up.
    KeyDungeons::EntryRow(2) = 2;
    record().summonDungeonIndex = 2;
    record().summonSkillIndex = 4;
    f.EnterOn(Maps::SummonDungeon);
    Calm();
    DungeonRun& run = Run();
    const DungeonSummonInfoObj& row = GameData::tables().dungeonSummonInfo[2];
    EXPECT_EQ(run.StageInfoText->text, "소환수 던전" + std::to_string(row.level) + "단계");
    for (std::size_t k = 0; k < run.Floors.size(); ++k)
        EXPECT_EQ(run.Monsters[k]->activeSelf(), static_cast<int>(k) < row.floorIndex) << k;
    f.Run(0.7);
    // Each child under an open floor is one spawn point, so the active monsters must equal the
    // children of the first floorIndex floors. The last check makes sure that these are enough to
    // reach the row's clearCount.
    int points = 0;
    for (int k = 0; k < row.floorIndex; ++k)
        points += static_cast<int>(run.Monsters[static_cast<std::size_t>(k)]->transform().childCount());
    EXPECT_EQ(f.ActiveCount("summon4"), points);
    EXPECT_GE(points, row.clearCount);
}

TEST_F(DungeonRunTest, TheExitLeavesOnceWithoutAResult) {
    f.EnterOn(Maps::InfinityTower);
    f.Step(1);
    ExitDungeon* exit = f.tw.world().FindObjectOfType<ExitDungeon>();
    ASSERT_NE(exit, nullptr);
    exit->Exit();
    EXPECT_EQ(f.game->nowMap, Maps::NomalStage);
    EXPECT_FALSE(exit->enableMove);
    // Put back by hand, so that a second switch would show as a change of map.
    f.game->nowMap = Maps::InfinityTower;
    exit->Exit();   // during the switch: nothing
    EXPECT_EQ(f.game->nowMap, Maps::InfinityTower);
    EXPECT_EQ(Results(), 0);
}

TEST_F(DungeonRunTest, SpawnPointsTakeTheirTemplateAndOnlyTheirOwnEvent) {
    // The tower's template cycles every thirty floors.
    const DungeonMonsterSpawn::Member& towerPoint = *DungeonMonsterSpawn::Named("TowerMonsterSpawn");
    DungeonMonsterSpawn probe(towerPoint);
    // The floor index counts from 0 and the names from 1: 29 gives t30, and 30 wraps round to t1.
    // The record is read on each call, so one probe serves all three floors.
    for (auto [floor, name] : {std::pair{0, "t1"}, {29, "t30"}, {30, "t1"}}) {
        record().infinityTowerIndex = floor;
        EXPECT_EQ(probe.TemplateName(), name);
    }
    f.EnterOn(Maps::ReinforceStoneDungeon);
    Calm();
    f.Run(0.7);
    EXPECT_EQ(f.ActiveCount("m33"), DungeonRun::kMineKills);
    EXPECT_EQ(f.ActiveCount("m34"), 0);
    // Raised alone, the boss event adds one m34 and leaves the number of m33 as it was.
    Bus().InitDungeonBossMonster();
    EXPECT_EQ(f.ActiveCount("m34"), 1);
    EXPECT_EQ(f.ActiveCount("m33"), DungeonRun::kMineKills);
    Bus().InitDungeonMonster();   // raised again: every point takes a second monster
    EXPECT_EQ(f.ActiveCount("m33"), 2 * DungeonRun::kMineKills);
    EXPECT_EQ(f.ActiveCount("m34"), 1);
}

TEST_F(DungeonRunTest, SiegePointsFaceByTheirSideAndAPointWithoutGroundPreparesNothing) {
    f.EnterOn(Maps::GuildDungeon);
    Calm();
    engine::GameObject& root = *f.map().mapRoots[static_cast<std::size_t>(Maps::GuildDungeon)];
    auto& air = engine::GameObject::Create("AirPoint", &root);
    // Placed 40 up, where the point finds no ground.
    air.transform().localPosition = {0, 40, 0};
    auto& lost = air.AddComponent<DungeonMonsterSpawn>(*DungeonMonsterSpawn::Named("GuildMonsterSpawn"));
    Bus().InitDungeonMonster();
    int checked = 0;
    for (DungeonMonsterSpawn* point : root.GetComponentsInChildren<DungeonMonsterSpawn>()) {
        // Points that hold no monster are skipped, which is why the count below must be above
        // zero: otherwise the loop could pass without checking a single point.
        if (point == &lost || !point->monster) continue;
        const float x = point->transform().localPosition.x;
        // Points left of the centre keep scale 1 and those on the right are mirrored to -1.
        EXPECT_FLOAT_EQ(point->monster->skeletonAnimation->transform().localScale.x, x < 0 ? 1.0f : -1.0f) << x;
        EXPECT_EQ(point->MonsterObject->name(), point->isBoss ? "GuildMonster2" : "GuildMonster1");
        ++checked;
    }
    EXPECT_GT(checked, 0);
    // The point did take a monster, but its health stayed zero and the spawn height stayed 0
    // instead of 40.
    ASSERT_NE(lost.monster, nullptr);
    EXPECT_TRUE(lost.monster->hp.IsZero());   // never prepared
    EXPECT_FLOAT_EQ(lost.SpawnPosition.y, 0.0f);
}

}  // namespace
