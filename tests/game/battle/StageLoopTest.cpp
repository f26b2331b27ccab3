/*
 * Takes a normal stage through its loop: monsters spawn, kills fill the counter, the boss is
 * called, and the fight ends in a clear, a timeout or an escape. Ready prepares a filled field and
 * CallBoss brings out the boss; the tests then kill, press the button or tick the timer, and read
 * the record, the game state and the texts on screen. Stage indexes start at 0 while the texts
 * start at 1. Many effects arrive after a delay, so the Run calls between the checks are part of
 * each scenario.
 */
#include "support/BattleWorldFixture.h"

#include "battle/BossMonsterSpawn.h"
#include "battle/CharacterControllData.h"
#include "battle/CharacterHp.h"
#include "core/EventManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// Stage `stage` on the frontier `max`, spawned and ready.
void Ready(BattleWorldFixture& f, int stage, int max) {
    // The record has to be filled before Enter, because the scene sets up its stage from it on
    // loading.
    f.record().nomalStageIndex = stage;
    f.record().maxStageIndex = max;
    f.Enter();
    // Waits past the half second that the spawn points need, so ten monsters are alive on return.
    f.Run(0.6);
}

// Fills the counter directly instead of killing. It needs a stage on the frontier with no boss
// out: below the frontier the same button moves to the frontier, and during a boss fight it flees.
void CallBoss(BattleWorldFixture& f) {
    f.game->stageDieMonsterCount = DataController::GetStageClearCount(f.record().nomalStageIndex);
    f.map().StageBossButton();
}

}  // namespace

TEST(StageLoop, SpawnPointsFillHalfASecondAfterTheSetUp) {
    BattleWorldFixture f;
    f.Enter();
    EXPECT_EQ(f.game->nowMap, EnumManager::Maps::NomalStage);
    // Enter runs only the first frames, too early for the spawn points.
    EXPECT_TRUE(f.Living().empty());
    f.Run(0.6);
    EXPECT_EQ(f.Living().size(), 10u);
    EXPECT_EQ(f.map().StageText->text, "무너진 신전 1 - 1");
    EXPECT_EQ(f.map().MonsterCountText->text, "0 / 10");
    EXPECT_EQ(f.map().monsterIndex, 1);
}

TEST(StageLoop, FastSwitchesShowFromStage50And500OnlyOnTheFrontier) {
    struct Case {
        int stage, max;
        bool locked, x10, x100;
    };
    // The limits are tested on both sides: index 49 shows no switch, 50 shows x10, 499 still only
    // x10, and 500 shows both. One stage below the frontier hides them again, and so does the menu
    // lock in the last case, even at 500.
    for (const Case& c : std::vector<Case>{{49, 49, false, false, false},
                                           {50, 50, false, true, false},
                                           {49, 50, false, false, false},
                                           {499, 499, false, true, false},
                                           {500, 500, false, true, true},
                                           {499, 500, false, false, false},
                                           {500, 500, true, false, false}}) {
        BattleWorldFixture f;
        if (c.locked) f.game->menuLock = {"offline", "fast_stage"};
        Ready(f, c.stage, c.max);
        EXPECT_EQ(f.map().isStage10Toggle->gameObject().activeSelf(), c.x10) << c.stage << "/" << c.max;
        EXPECT_EQ(f.map().isStage100Toggle->gameObject().activeSelf(), c.x100) << c.stage << "/" << c.max;
    }
}

TEST(StageLoop, TurningAFastSwitchReportsToTheGuideMission) {
    BattleWorldFixture f;
    f.record().tutorialLevel = 12;   // the guide mission of the moment asks for the fast switch
    f.record().tutorialCount = 0;
    // Stage 60 on the frontier is past the limit of 50, so the x10 switch is on offer.
    Ready(f, 60, 60);
    f.map().isStage10Toggle->SetIsOn(true);
    EXPECT_EQ(f.record().tutorialCount, 1);
    f.map().isStage10Toggle->SetIsOn(false);   // on or off, each toggle counts
    EXPECT_EQ(f.record().tutorialCount, 2);
}

TEST(StageLoop, TheCounterCountsKillsUpToTheBossAndShowsTheFingerOnlyOnTheFirstStage) {
    for (int max : {0, 3}) {
        BattleWorldFixture f;
        Ready(f, max, max);
        // Living builds a new list on each call, so the front is the next monster still alive.
        for (int i = 0; i < 9; ++i) f.Kill(*f.Living().front());
        EXPECT_EQ(f.map().MonsterCountText->text, "9 / 10");
        EXPECT_FLOAT_EQ(f.map().MonsterCountSlider->value(), 9);
        f.Kill(*f.Living().front());
        EXPECT_EQ(f.map().MonsterCountText->text, "BOSS");
        EXPECT_EQ(f.map().BossButtonImage->sprite, "UI/BossFrame");
        EXPECT_EQ(f.map().BossFingerObject->activeSelf(), max == 0) << max;
        // With auto-boss off, a full counter only offers the boss and does not call it.
        EXPECT_FALSE(f.game->isBossMonsterSpawn);
    }
}

TEST(StageLoop, AutoBossCallsTheBossInTheSameRefresh) {
    BattleWorldFixture f;
    f.record().isAutoBoss = true;
    Ready(f, 2, 2);
    // One short of the ten needed, so the single kill below completes the count. No frame runs
    // between that kill and the checks, which shows that the boss comes within the same call.
    f.game->stageDieMonsterCount = 9;
    f.Kill(*f.Living().front());
    EXPECT_TRUE(f.game->isBossMonsterSpawn);
    EXPECT_EQ(f.Living(true).size(), 1u);
    // The button now offers to flee.
    EXPECT_EQ(f.map().MonsterCountText->text, "도망가기");
}

TEST(StageLoop, CallingTheBossRemovesEveryMonsterWithoutDropsOrCount) {
    BattleWorldFixture f;
    Ready(f, 0, 0);
    const int drops = f.ActiveCount("DropItem");
    CallBoss(f);
    EXPECT_TRUE(f.Living().empty());
    EXPECT_EQ(f.ActiveCount("DropItem"), drops);
    // Removing the ten monsters must not count as ten kills; the call also sets the counter back
    // to zero.
    EXPECT_EQ(f.game->stageDieMonsterCount, 0);
    EXPECT_EQ(f.ActiveCount("m1"), 0);
    ASSERT_EQ(f.Living(true).size(), 1u);
    EXPECT_EQ(f.Living(true).front()->gameObject().layer, 13);
    EXPECT_TRUE(f.record().isAutoBoss);   // one call by hand turns auto-boss on
    EXPECT_TRUE(CharacterHp::Instance()->invincibility);
    EXPECT_EQ(f.map().TimeIcon->activeSelf(), true);
    EXPECT_EQ(f.sound->bgmIndex, 7);
}

TEST(StageLoop, WithX10TheBossIsStagePlusNineAndTheClearAdvancesTen) {
    // The server is switched on so that uploads can be counted further down.
    BattleWorldFixture f({.server = true});
    Ready(f, 60, 60);
    f.map().isStage10Toggle->SetIsOn(true);
    ASSERT_TRUE(f.map().isStage10);
    CallBoss(f);
    // Stage 60 with x10 fights the boss of index 60 + 9 = 69, which supplies both the hit points
    // and the defence.
    const BigValue hp = DataController::GetMonsterHp(69, true);
    EXPECT_EQ(f.map().hp, hp);
    EXPECT_EQ(f.map().StageText->text, DataController::FormatNumberTwo(hp, true) + " / " +
                                           DataController::FormatNumberTwo(hp, true));
    ASSERT_EQ(f.Living(true).size(), 1u);
    Monster& boss = *f.Living(true).front();
    EXPECT_EQ(boss.gameObject().name(), "b7");
    EXPECT_EQ(boss.hp, hp);
    EXPECT_EQ(boss.def, DataController::GetMonsterDef(69));

    f.Kill(boss);
    EXPECT_FALSE(f.game->isBossMonsterSpawn);
    EXPECT_EQ(f.map().curHp, BigValue(0));     // never below zero on the bar
    EXPECT_FLOAT_EQ(f.map().MonsterCountSlider->value(), 0);
    // The record moves on some time after the kill, not in the same call. Index 60 becomes 70.
    f.Run(2.6);
    EXPECT_EQ(f.record().nomalStageIndex, 70);
    EXPECT_EQ(f.record().maxStageIndex, 70);
    // Ten stages cleared at once are saved with one upload.
    EXPECT_EQ(f.Uploads("stage_clear"), 1);
    f.Run(3.0);
    EXPECT_EQ(f.map().StageText->text, "무너진 신전 1 - 71");
    EXPECT_EQ(f.Living().size(), 10u);
    // Index 70 uses monster 8, while the boss of index 69 was b7; both fit index / 10 + 1.
    EXPECT_EQ(f.map().monsterIndex, 8);
}

TEST(StageLoop, TheBossTimerEndsOnItsThreeHundredthTickAndCostsAStage) {
    // Stage 0 checks that the loss of a stage stops at the bottom, stage 5 that it takes exactly
    // one.
    for (int stage : {0, 5}) {
        BattleWorldFixture f;
        Ready(f, stage, stage);
        f.clock->CancelInvoke("Time");   // the test counts the ticks itself
        f.map().isStage10 = true;   // the switch state goes with the death
        CallBoss(f);
        // The same controller is read after the death as well: the stage restarts inside the
        // loaded scene, unlike the move to the frontier, which loads it again.
        MapController& m = f.map();
        m.BossTime();
        // The timer starts at 30 s and each tick takes 0.1 s, so one tick leaves 29.9.
        EXPECT_EQ(m.TimeText->text, "29.9s");
        // One tick is already done, so these nine make ten. A whole number of seconds is shown
        // without its decimal.
        for (int i = 1; i < 10; ++i) m.BossTime();
        EXPECT_EQ(m.TimeText->text, "29s");
        // Adds 289 ticks, 299 in total, which leaves 0.1 s and the character still alive. The next
        // call is the three hundredth.
        for (int i = 10; i < 299; ++i) m.BossTime();
        EXPECT_EQ(m.TimeText->text, "0.1s");
        EXPECT_FALSE(CharacterControllData::Instance()->isDie);
        m.BossTime();
        EXPECT_TRUE(CharacterControllData::Instance()->isDie);
        EXPECT_FLOAT_EQ(m.bossTime, 0);
        EXPECT_FALSE(m.TimeIcon->activeSelf());
        EXPECT_TRUE(f.Living(true).empty());
        f.Run(0.6);
        EXPECT_TRUE(f.Panel(EnumManager::UI_Panels::DiePanel).activeSelf());
        f.Run(1.0);
        EXPECT_EQ(f.record().nomalStageIndex, stage == 0 ? 0 : stage - 1) << stage;
        // Only the current stage drops; the frontier stays.
        EXPECT_EQ(f.record().maxStageIndex, stage);
        EXPECT_FALSE(f.record().isAutoBoss);
        EXPECT_FALSE(m.isStage10);
        EXPECT_FALSE(m.isStage10Toggle->isOn());
        f.Run(1.6);
        EXPECT_FALSE(CharacterControllData::Instance()->isDie);
        EXPECT_EQ(f.Living().size(), 10u);
    }
}

TEST(StageLoop, FleeingKeepsTheStageAndTurnsAutoBossOff) {
    BattleWorldFixture f;
    Ready(f, 4, 4);
    CallBoss(f);
    f.map().StageBossButton();   // "도망가기"
    EXPECT_FALSE(f.game->isBossMonsterSpawn);
    EXPECT_FALSE(f.record().isAutoBoss);
    EXPECT_TRUE(f.Living(true).empty());
    // Long enough for the stage to be set up again and for the spawn points to fill.
    f.Run(1.2);
    EXPECT_EQ(f.record().nomalStageIndex, 4);
    EXPECT_EQ(f.map().MonsterCountText->text, "0 / 10");
    EXPECT_EQ(f.Living().size(), 10u);
}

TEST(StageLoop, BelowTheFrontierTheButtonGoesToTheFrontier) {
    BattleWorldFixture f;
    Ready(f, 3, 8);
    // Away from the frontier the counter text gives way to an offer to go to the highest stage.
    EXPECT_EQ(f.map().MonsterCountText->text, "최대 스테이지");
    EXPECT_TRUE(f.map().NextIcon->activeSelf());
    f.record().isAutoBoss = true;
    f.KillAll();   // farming calls no boss
    EXPECT_EQ(f.game->stageDieMonsterCount, 10);
    EXPECT_FALSE(f.game->isBossMonsterSpawn);
    EXPECT_EQ(f.map().MonsterCountText->text, "최대 스테이지");
    // Kept only to compare addresses. The reload replaces the controller, so this pointer must not
    // be dereferenced afterwards.
    const MapController* before = &f.map();
    f.map().StageBossButton();
    // The record changes at once, before the scene has loaded again.
    EXPECT_EQ(f.record().nomalStageIndex, 8);
    f.Run(1.0);   // the cover fades in, the battle scene loads again
    EXPECT_NE(MapController::Instance(), before);
    EXPECT_EQ(f.map().StageText->text, "무너진 신전 1 - 9");
}

TEST(StageLoop, TheButtonDoesNothingBeforeTheCountIsReached) {
    BattleWorldFixture f;
    Ready(f, 1, 1);
    // One kill short of the ten this stage needs, so the press must leave the field as it is.
    f.game->stageDieMonsterCount = 9;
    f.map().StageBossButton();
    EXPECT_FALSE(f.game->isBossMonsterSpawn);
    EXPECT_EQ(f.Living().size(), 10u);
}
