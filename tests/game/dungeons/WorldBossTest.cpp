#include "DungeonFixture.h"

#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "dungeons/DungeonClearManager.h"
#include "dungeons/WorldBoss.h"
#include "dungeons/WorldBossManager.h"
#include "dungeons/WorldBossPanel.h"
#include "startup/NavManager.h"
#include "startup/UIManager.h"

#include "engine/ui/Text.h"

#include <string>

namespace {

using Maps = EnumManager::Maps;

const std::vector<WorldBossInfoObj>& Rows() {
    return GameData::tables().worldBossInfo;
}

// ---- the fight -------------------------------------------------------------------------------

class WorldBossFightTest : public ::testing::Test {
protected:
    // Both are static and outlive a test, so a value left by an earlier fight would spoil the
    // counts here.
    WorldBossFightTest() {
        DungeonRewardManager::results = 0;
        WorldBossManager::bestUnsent = false;
    }
    // Enters the fight with a character the breath cannot kill; nothing targets the dragon, so
    // the fight moves only by what a test does.
    WorldBossManager& Enter() {
        f.EnterOn(Maps::RealWorldBoss);
        if (auto* hp = CharacterHp::Instance()) hp->hp = hp->nowHp = BigValue(1e300);
        WorldBossManager& fight = *WorldBossManager::Instance();
        for (engine::GameObject* o : fight.BossObjects) o->layer = 7;
        return fight;
    }
    // Needs Enter to have run, since the object found is dereferenced at once.
    WorldBoss& Body() { return *f.tw.world().FindObjectOfType<WorldBoss>(); }
    int Results() const { return DungeonRewardManager::results; }
    int Uploads() { return f.server().RequestCount("dragon_rank_up.php"); }
    // The ASSERT macros return from this helper only; the calling test goes on after a failure.
    void PressExit() {
        engine::GameObject* exit = DungeonFixture::Under(*f.ui().MainUI[7], "MoveMap");
        ASSERT_NE(exit, nullptr);
        ASSERT_TRUE(exit->GetComponent<engine::Button>()->Press());
    }

    DungeonFixture f{BattleOptions{.server = true}};
};

TEST_F(WorldBossFightTest, TheSetUpStartsTheClockAtSixtyOnTheBossLayer) {
    WorldBossManager& fight = Enter();
    EXPECT_TRUE(Body().isWorldBoss);
    EXPECT_FLOAT_EQ(fight.time, 60);
    EXPECT_EQ(fight.level, 0);
    EXPECT_TRUE(f.ui().MainUI[7]->activeSelf());
    EXPECT_TRUE(fight.BossSkillSkeleton->gameObject().activeSelf());
    EXPECT_EQ(fight.HitDamage->text, "");
}

TEST_F(WorldBossFightTest, AScoreEqualToTheBestSendsNothingAndOpensTheResultAtOnce) {
    f.record().bossMaxDamage = BigValue(5000);
    WorldBossManager& fight = Enter();
    fight.GetDamaged(BigValue(5000), 1);
    // With the clock already at 0, a single SetTime ends the fight.
    fight.time = 0;
    fight.SetTime();
    // Checked before Settle on purpose: with nothing to upload, the result must not wait for a
    // reply.
    EXPECT_EQ(Results(), 1);
    f.Settle();
    EXPECT_EQ(Uploads(), 0);
    EXPECT_EQ(f.record().bossMaxDamage, BigValue(5000));
}

TEST_F(WorldBossFightTest, BreathsReadEveryOtherRowAndTheLevelHoldsAtTheLastRow) {
    WorldBossManager& fight = Enter();
    // The climb below ends on index 58, which needs 59 rows.
    ASSERT_GE(Rows().size(), 59u);
    f.Run(2.7);
    EXPECT_EQ(fight.level, 0);
    f.Run(0.2);   // the first breath, at 2.8 s
    EXPECT_EQ(fight.level, 2);
    // The hit comes first because abilityIndex is expected to match the level once DamageText has
    // run.
    Body().DamageText(1, 1, 0.1f, true, 0, 0);
    EXPECT_EQ(Body().abilityIndex, Rows()[2].abilityIndex);   // the defence follows the level
    // Each breath adds 2 to the level. The first took it to 2, and these 28 calls add 56, which
    // makes 58.
    for (int breath = 2; breath <= 29; ++breath) fight.Attack();
    EXPECT_EQ(fight.level, 58);
    // Five more would reach 68 without the limit, so the level has to stop at the last index.
    for (int breath = 0; breath < 5; ++breath) fight.Attack();
    EXPECT_EQ(fight.level, static_cast<int>(Rows().size()) - 1);
}

TEST_F(WorldBossFightTest, TheFightEndsOnTheSixHundredAndSecondTick) {
    WorldBossManager& fight = Enter();
    // A tick takes a tenth of a second, so 600 of them nominally use up the 60 seconds.
    for (int tick = 1; tick <= 600; ++tick) fight.SetTime();
    EXPECT_GT(fight.time, 0);   // single-precision steps leave a hair above 0
    // Tick 601 takes the clock past 0 but does not end the fight, because the time is tested
    // before the step is taken off. Tick 602 finds it used up and ends the fight.
    fight.SetTime();
    EXPECT_FALSE(fight.isDead);
    fight.SetTime();
    EXPECT_TRUE(fight.isDead);
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(fight.BossObjects.front()->layer, 7);
}

TEST_F(WorldBossFightTest, TheExitAtTenSecondsEndsOnTheNextTickAndSendsTheNewBest) {
    WorldBossManager& fight = Enter();
    f.Run(10.0);
    fight.GetDamaged(BigValue(123456789.0), 3);
    EXPECT_EQ(fight.HitDamage->text, DataController::FormatNumberTwo(BigValue(123456789.0), true));
    // The button does not end the fight itself; that is left to the next tick, which the Run of
    // 0.1 s below supplies.
    PressExit();
    EXPECT_FALSE(fight.isDead);
    f.Run(0.1);
    EXPECT_TRUE(fight.isDead);
    f.Settle();
    EXPECT_EQ(Results(), 1);
    EXPECT_EQ(f.record().bossMaxDamage, BigValue(123456789.0));
    auto stored = f.server().WorldBossBest("tester01");
    ASSERT_TRUE(stored);
    // The server keeps the score as mantissa and exponent, so it is put together again before
    // comparing.
    EXPECT_EQ(BigValue::FromParts(stored->mantissa, stored->exponent), BigValue(123456789.0));
    EXPECT_FALSE(WorldBossManager::bestUnsent);
    EXPECT_FALSE(f.Panel(EnumManager::UI_Panels::LoadingPanel).activeSelf());
}

TEST_F(WorldBossFightTest, ADeathStopsTheDamageAtOnceAndEndsTheFightOneSecondLater) {
    WorldBossManager& fight = Enter();
    f.Run(5.0);
    fight.GetDamaged(BigValue(100), 1);
    EventManager::Instance().CharacterDie();
    // This hit lands after the death and must not count, so the total stays at 100.
    fight.GetDamaged(BigValue(900), 1);
    EXPECT_EQ(fight.hitDamage, BigValue(100));
    const float stopped = fight.time;
    // Run stops at 0.9 s and then at 1.1 s after the death, on either side of the one-second
    // delay.
    f.Run(0.9);
    EXPECT_FLOAT_EQ(fight.time, stopped);
    EXPECT_EQ(Results(), 0);
    f.Run(0.2);
    f.Settle();
    EXPECT_EQ(Results(), 1);
    // The 100 dealt before the death still beats the stored best, so it is uploaded once.
    EXPECT_EQ(Uploads(), 1);
}

TEST_F(WorldBossFightTest, AFailedUploadStillOpensTheResultAndTheNextLobbyVisitSendsTheBest) {
    // The fault covers one request only, so the later attempt from the lobby gets through.
    f.server().SetFault("dragon_rank_up.php", gameserver::Fault{.status = 500, .times = 1});
    WorldBossManager& fight = Enter();
    fight.GetDamaged(BigValue(777), 1);
    fight.ExitButton();
    f.Run(0.1);
    f.Settle();
    EXPECT_EQ(Results(), 1);
    EXPECT_FALSE(f.Panel(EnumManager::UI_Panels::LoadingPanel).activeSelf());
    // The result opens despite the failure, and this flag is what remembers that the best still
    // has to be sent.
    EXPECT_TRUE(WorldBossManager::bestUnsent);
    EXPECT_FALSE(f.server().WorldBossBest("tester01"));

    f.Run(6.0);   // the reconnect probe answers and the game runs again
    f.Menu().SetActive(true);
    NavManager::Instance()->OpenPanel("dungeon,2");
    f.Settle();
    EXPECT_FALSE(WorldBossManager::bestUnsent);
    auto stored = f.server().WorldBossBest("tester01");
    ASSERT_TRUE(stored);
    EXPECT_EQ(BigValue::FromParts(stored->mantissa, stored->exponent), BigValue(777));
}

// ---- the lobby -------------------------------------------------------------------------------

class WorldBossLobbyTest : public ::testing::Test {
protected:
    WorldBossLobbyTest() {
        f.Enter();
        f.Settle();   // the first time check: the clock holds a server time
    }
    // The challenge tab opened (or reopened) on the world boss's page.
    WorldBossPanel& Open() {
        // Off before on, so that a second call in the same test is a real reopening.
        f.Menu().SetActive(false);
        f.Menu().SetActive(true);
        NavManager::Instance()->OpenPanel("dungeon,2");
        WorldBossPanel& lobby = *f.tw.world().FindObjectOfType<WorldBossPanel>();
        lobby.gameObject().SetActive(false);
        lobby.gameObject().SetActive(true);
        f.Settle();
        f.Run(0.6);   // the loading panel's least time
        return lobby;
    }
    // Counts requests that were answered with a fault as well.
    int Asks() { return f.server().RequestCount("get_dragon_my_rank.php"); }
    // Sets the clock's reading directly, without a request to the server.
    void ServerTime(const char* text) { f.clock->currentTime = DateTime::Parse(text); }
    // Returns whether the button took the press, not whether the fight was entered: a refused
    // entry also gives true. The toast is cleared first, so one read afterwards belongs to this
    // press.
    bool Enter(WorldBossPanel& lobby) {
        f.ClearToast();
        const bool pressed = DungeonFixture::Press(lobby, "EnterButton");
        f.Settle();
        return pressed;
    }

    DungeonFixture f{BattleOptions{.server = true}};
};

TEST_F(WorldBossLobbyTest, TheFirstAskOfAPeriodRefillsTenEntriesAndAReopeningWithinOneReadingAsksNothing) {
    WorldBossPanel& lobby = Open();
    EXPECT_EQ(Asks(), 1);
    EXPECT_EQ(f.record().worldBossCount, 10);
    EXPECT_EQ(lobby.EnterCountText->text, "10 / 10");
    EXPECT_EQ(f.Uploads("world_boss_count"), 1);
    EXPECT_FALSE(f.Panel(EnumManager::UI_Panels::LoadingPanel).activeSelf());

    // Marker texts: if the reopening redrew the lobby, they would be overwritten.
    lobby.EnterCountText->SetText("shown");
    lobby.ClearText->SetText("shown");
    Open();
    EXPECT_EQ(Asks(), 1);
    EXPECT_EQ(lobby.EnterCountText->text, "shown");
    EXPECT_EQ(lobby.ClearText->text, "shown");
}

TEST_F(WorldBossLobbyTest, AResetOnTheEnterButtonsRequestRefillsSavesAndEnters) {
    // The activation's request fails: no entry until a request succeeds.
    f.server().SetFault("get_dragon_my_rank.php", gameserver::Fault{.status = 500, .times = 1});
    WorldBossPanel& lobby = Open();
    EXPECT_EQ(lobby.EnterCountText->text, "0 / 10");
    EXPECT_EQ(f.Toast(), "인터넷이 불안정합니다. 잠시후에 다시 시도해주세요.");
    EXPECT_FALSE(lobby.enableEnter);

    ASSERT_TRUE(Enter(lobby));   // the map switch takes the lobby with its scene
    EXPECT_EQ(Asks(), 2);
    // The reply's reset fills the count to 10 and the entry takes one, leaving 9.
    EXPECT_EQ(f.record().worldBossCount, 9);
    EXPECT_EQ(f.Uploads("world_boss_count"), 2);   // the reset and the entry
    f.Run(1.5);
    EXPECT_EQ(f.game->nowMap, Maps::RealWorldBoss);
}

TEST_F(WorldBossLobbyTest, RepliesThatAreNoRankAreFailures) {
    // These arrive with status 200, so only the body can make them fail. "12a" starts like a
    // number: a parser that stops at the first letter would accept it as 12.
    for (const char* reply : {"abc", "", "12a"}) {
        f.server().SetFault("get_dragon_my_rank.php", gameserver::Fault{.status = 200, .body = reply, .times = 1});
        // A known rank that a failed reply must leave alone.
        f.record().worldBossRank = "7";
        WorldBossPanel& lobby = *f.tw.world().FindObjectOfType<WorldBossPanel>(true);
        lobby.myTime.reset();   // asks again at once
        Open();
        EXPECT_EQ(lobby.EnterCountText->text, "0 / 10") << reply;
        EXPECT_EQ(f.record().worldBossRank, "7") << reply;
        EXPECT_FALSE(lobby.enableEnter) << reply;
    }
}

TEST_F(WorldBossLobbyTest, EntryClosesAtTwentyThreeFortyFiveServerTime) {
    WorldBossPanel& lobby = Open();
    // 23:45:00 is the first closed second and 23:44:59 the last open one. The refusal is tested
    // first because a successful entry takes the lobby away.
    ServerTime("2026-12-21 23:45:00");
    EXPECT_TRUE(Enter(lobby));
    EXPECT_EQ(f.Toast(), "00시 00분 부터 이용할 수 있습니다.");
    EXPECT_FALSE(lobby.isMoved);
    EXPECT_EQ(f.record().worldBossCount, 10);
    ServerTime("2026-12-21 23:44:59");
    EXPECT_TRUE(Enter(lobby));   // the map switch takes the lobby with its scene
    EXPECT_EQ(f.record().worldBossCount, 9);
}

TEST_F(WorldBossLobbyTest, WithoutEntriesTheLobbyShowsNoneAndBothButtonsRefuse) {
    WorldBossPanel& lobby = Open();
    f.record().worldBossCount = 0;
    // With a best of 0 the sweep would refuse for lack of a past fight, so this makes the missing
    // entries the reason.
    f.record().bossMaxDamage = BigValue(1000);
    // The record was changed behind the lobby's back; the event makes it redraw without a
    // reopening.
    EventManager::Instance().RefreshGem(EnumManager::Gems::Gold);
    EXPECT_EQ(lobby.EnterCountText->text, "0 / 10");
    Enter(lobby);
    EXPECT_EQ(f.Toast(), "열쇠가 부족합니다.");
    EXPECT_FALSE(lobby.isMoved);
    f.ClearToast();
    DungeonFixture::Press(lobby, "ClearButton");
    EXPECT_EQ(f.Toast(), "열쇠가 부족합니다.");
}

TEST_F(WorldBossLobbyTest, TheSweepTextAndButtonFollowTheBestsTier) {
    WorldBossPanel& lobby = Open();
    EXPECT_EQ(lobby.ClearText->text, "소탕 시 획득 드래곤 정수 : -");   // the reset's best of 0
    DungeonFixture::Press(lobby, "ClearButton");
    EXPECT_EQ(f.Toast(), "월드보스 1회 이상 참여 후 소탕할 수 있습니다.");

    // Just past the third row's threshold: the tier of row 2.
    f.record().bossMaxDamage = DataController::GetMonsterHp(Rows()[2].abilityIndex, true) * BigValue(3 * 1.001);
    // A plain rank as the reply brings no reset, so the best written above survives the new
    // request.
    f.server().SetFault("get_dragon_my_rank.php", gameserver::Fault{.status = 200, .body = "3", .times = 1});
    lobby.myTime.reset();
    Open();
    EXPECT_EQ(lobby.ClearText->text, "소탕 시 획득 드래곤 정수 : " + GemsViewer::FormatN0(Rows()[2].goods_count));
    EXPECT_EQ(f.record().worldBossRank, "3");

    ServerTime("2026-12-21 23:50:00");   // the sweep is not closed at night
    DungeonFixture::Press(lobby, "ClearButton");
    EXPECT_TRUE(DungeonClearManager::Instance()->ClearPanel->activeSelf());
}

}  // namespace
