/*
 * Plays guild sieges and the lobby that leads to them. Kills and deaths are raised on the event
 * bus, which moves the score and the wave count. A siege ends by a clock tick after the exit
 * button or a second after a death, and then its score is either shown at once or sent to the
 * fixture's server first. Settle lets the pending server exchanges finish, so it stands between an
 * action and the checks on its answer. The lobby tests found a guild and open its siege tab before
 * each test.
 */
#include "DungeonFixture.h"

#include "battle/CharacterHp.h"
#include "community/GuildManager.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/TimeManager.h"
#include "dungeons/GuildDungeon.h"
#include "dungeons/GuildDungeonPanel.h"
#include "support/GuildFixture.h"

#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

using Maps = EnumManager::Maps;

// Counts the map switches: each one starts a scene load.
struct SceneLoads {
    int count = 0;
    void On() { ++count; }
    // The event is static and outlives this object, so the handler is removed again in the
    // destructor; otherwise a later switch would call into a dead counter.
    SceneLoads() { EventManager::StartSceneLoadEvent.Add(this, &SceneLoads::On); }
    ~SceneLoads() { EventManager::StartSceneLoadEvent.Remove(this, &SceneLoads::On); }
};

class GuildSiegeTest : public GuildTest<DungeonFixture> {
protected:
    GuildDungeon& Siege() { return *GuildDungeon::Instance(); }
    static EventManager& Bus() { return EventManager::Instance(); }
    // The character neither hurts nor can be hurt: the siege moves only by what a test does.
    void EnterSiege(int level = 0) {
        // Written before the map is entered, so that the siege starts on this level.
        f.record().guildDungeonIndex2 = level;
        f.EnterOn(Maps::GuildDungeon);
        f.dc->atk = BigValue(0);
        if (auto* hp = CharacterHp::Instance()) hp->invincibility = true;
        Settle();   // the guild manager's first refresh
    }
    void JoinGuildThenEnterSiege() {
        f.Enter();
        FoundGuild("공성");
        // A failed ASSERT returns from this helper only, not from the test that called it, and it
        // needs the helper to return void.
        ASSERT_TRUE(guild().isGuildMember);
        EnterSiege();
        // The member entry is what a score is credited to; without it the siege shows its score
        // alone.
        ASSERT_TRUE(guild().MyGuildMemberInfo);
    }
    // Ends the siege by its exit button and the next tick.
    void Leave() {
        Siege().ExitButton();
        Siege().SetTime();
    }
    bool LoadingShown() {
        engine::GameObject* panel = f.ui().Panel(EnumManager::UI_Panels::LoadingPanel);
        // A panel that was not found counts as not shown.
        return panel && panel->activeSelf();
    }
    // A running total, so tests compare it with a value taken earlier instead of with zero.
    int ScoreUploads() { return f.server().RequestCount("guild/guild_proc.php"); }
};

TEST(GuildSiegeScore, AKillIsWorthFiftyTimesOneAndAHalfToTheLevel) {
    struct Case {
        int level;
        double points;
    };
    // Level 2 gives 50 * 1.5 * 1.5 = 112.5: the half point is kept here and rounded only for the
    // upload. Level 4 gives 50 * 5.0625 = 253.125.
    for (const Case& c : {Case{0, 50}, Case{1, 75}, Case{2, 112.5}, Case{4, 253.125}})
        EXPECT_DOUBLE_EQ(GuildDungeon::MonsterScore(c.level).ToDouble(), c.points) << c.level;
}

TEST(GuildSiegeScore, TheUploadIsPlainDigitsNeverAnExponent) {
    struct Case {
        BigValue score;
        const char* digits;
    };
    // 112.5 goes up to 113, where rounding to even would give 112. For large scores the mantissa's
    // digits are written first and then filled with zeros: 17 digits at exponent 40 need 24 zeros,
    // 41 digits in all.
    const Case cases[] = {
        {BigValue(0), "0"},
        {BigValue(112.5), "113"},
        {BigValue(123456789), "123456789"},
        {BigValue::FromParts(1, 17), "100000000000000000"},
        {BigValue::FromParts(1.25, 20), "125000000000000000000"},
        {BigValue::FromParts(1.2345678901234567, 40), "12345678901234567000000000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(GuildDungeon::ScoreDigits(c.score), c.digits) << c.score.ToString();
}

TEST_F(GuildSiegeTest, KillsScoreAndTheTwentyFourthOfAWaveBringsTheNextASecondLater) {
    EnterSiege();
    EXPECT_EQ(Siege().ScoreText->text, "점수 : 0");
    f.Run(0.6);
    // 20 + 4 = 24 monsters, the number of kills that completes a wave.
    EXPECT_EQ(f.ActiveCount("GuildMonster1"), 20);
    EXPECT_EQ(f.ActiveCount("GuildMonster2"), 4);

    Bus().MonsterDie();
    Bus().DungeonBossDie();
    // 50 for the monster and 500 for the boss, which is worth ten times as much at this level.
    EXPECT_EQ(Siege().ScoreText->text, "점수 : 550");
    for (int k = 0; k < 21; ++k) Bus().MonsterDie();
    EXPECT_EQ(Siege().dieMonsterCount, 23);
    // Longer than the one second delay, so a wave called too early, at 23 kills, would be standing
    // by now.
    f.Run(1.2);
    EXPECT_EQ(f.ActiveCount("GuildMonster1"), 20);

    Bus().DungeonBossDie();   // the 24th, a boss counting one
    // The count starts over at once, although the next wave comes only a second later.
    EXPECT_EQ(Siege().dieMonsterCount, 0);
    // 1 + 21 monsters and 2 bosses: 1100 + 1000 = 2100.
    EXPECT_DOUBLE_EQ(Siege().score.ToDouble(), 22 * 50 + 2 * 500);
    // The wave is due one second after the 24th kill: 0.9 s is still too early, and 0.9 + 0.2 =
    // 1.1 s is past it.
    f.Run(0.9);
    EXPECT_EQ(f.ActiveCount("GuildMonster1"), 20);
    f.Run(0.2);
    // Every point takes a new monster, the previous wave's still standing.
    EXPECT_EQ(f.ActiveCount("GuildMonster1"), 40);
    EXPECT_EQ(f.ActiveCount("GuildMonster2"), 8);
}

TEST_F(GuildSiegeTest, ASiegeWithoutAKillSendsNothingShowsZeroAndStillCountsTheMission) {
    EnterSiege();
    const int uploads = ScoreUploads();
    // The counter is static and may already hold earlier sieges, so only its growth by one is
    // checked.
    const int ended = GuildDungeon::ended;
    f.record().guildMissionCount[GuildDungeon::kMissionIndex] = 0;
    Siege().ExitButton();
    EXPECT_FALSE(Siege().isEndGame);   // the exit acts on the next tick
    Siege().SetTime();
    EXPECT_TRUE(Siege().isEndGame);
    EXPECT_TRUE(Siege().EndPanel->activeSelf());
    EXPECT_EQ(Siege().TotalScoreText->text, "0");
    EXPECT_EQ(f.record().guildMissionCount[GuildDungeon::kMissionIndex], 1);
    EXPECT_EQ(GuildDungeon::ended, ended + 1);
    Settle();
    EXPECT_EQ(ScoreUploads(), uploads);
    EXPECT_FALSE(LoadingShown());

    // Ended: the exit and the clock do nothing more.
    Siege().ExitButton();
    Siege().SetTime();
    EXPECT_EQ(GuildDungeon::ended, ended + 1);
}

TEST_F(GuildSiegeTest, DyingEndsTheSiegeASecondLaterWithTheKillsOfThatSecond) {
    EnterSiege();
    Bus().MonsterDie();
    Bus().CharacterDie();
    // The siege counts as ended from the moment of death, but the panel waits for the second to
    // pass.
    EXPECT_TRUE(Siege().isEndGame);
    f.Run(0.5);
    // Half a second after the death this kill still scores, so the total is 50 + 50 = 100.
    Bus().MonsterDie();
    EXPECT_FALSE(Siege().EndPanel->activeSelf());
    f.Run(0.6);
    EXPECT_DOUBLE_EQ(Siege().score.ToDouble(), 100);
    // Outside a guild there is no member to credit: the score shows alone.
    EXPECT_TRUE(Siege().EndPanel->activeSelf());
    EXPECT_EQ(Siege().TotalScoreText->text, "100");
}

TEST_F(GuildSiegeTest, AMembersScoreGoesToTheServerAndTheEndPanelShowsItsAnswer) {
    JoinGuildThenEnterSiege();
    for (int k = 0; k < 3; ++k) Bus().MonsterDie();
    Leave();
    // The cover goes up with the upload and is taken down once the answer has arrived.
    EXPECT_TRUE(LoadingShown());
    Settle();
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(Siege().EndPanel->activeSelf());
    // Both figures come to 3 * 50.
    EXPECT_EQ(Siege().TotalScoreText->text, "150( 150 )");
    guild().isResetGuildMemberList = false;
    guild().CheckGuild();
    Settle();
    // Read after another CheckGuild has settled, so the score is seen in the member entry and not
    // just on the end panel.
    EXPECT_EQ(guild().MyGuildMemberInfo->gu_score, "150");
    EXPECT_EQ(guild().MyGuildMemberInfo->gu_score_all, "150");
}

TEST_F(GuildSiegeTest, ARefusedScoreToastsItsMessageAndALockedMenuSendsNothing) {
    JoinGuildThenEnterSiege();
    Siege().score = BigValue::FromParts(1, 31);   // past what the server takes
    // Drops the messages of founding and entering, so that the one counted below is the refusal.
    toasts.seen.clear();
    Leave();
    Settle();
    EXPECT_EQ(toasts.seen.size(), 1u);
    EXPECT_FALSE(Siege().EndPanel->activeSelf());
    EXPECT_FALSE(LoadingShown());

    EnterSiege();
    // Locked only after entering, so it is the upload that meets the lock and not the entry.
    f.game->menuLock.push_back("guild");
    const int uploads = ScoreUploads();
    // One kill is needed: a siege without a kill sends nothing anyway, and the lock would not be
    // tested.
    Bus().MonsterDie();
    Leave();
    Settle();
    EXPECT_EQ(ScoreUploads(), uploads);
    // The cover stays until the countdown leaves the map.
    EXPECT_TRUE(LoadingShown());
}

TEST_F(GuildSiegeTest, TheCountdownAndTheEndPanelsButtonMakeOneMapSwitch) {
    EnterSiege();
    // Created after the siege was entered, so the switch that led here is not counted.
    SceneLoads loads;
    Leave();
    f.Step();
    EXPECT_EQ(Siege().TimeCountText->text, "3초 후 자동으로 이동합니다.");
    // The bound of 240 frames makes a countdown that never finishes fail the next check instead of
    // hanging the test.
    for (int frame = 0; frame < 240 && !Siege().duaringMoveScene; ++frame) f.Step();
    ASSERT_TRUE(Siege().duaringMoveScene);
    EXPECT_EQ(Siege().TimeCountText->text, "0초 후 자동으로 이동합니다.");
    EXPECT_EQ(f.game->nowMap, Maps::NomalStage);
    f.Step(2);   // the fade begins; the scene loads at its end
    EXPECT_EQ(loads.count, 1);
    EXPECT_TRUE(Siege().EndPanel->activeSelf());
    engine::GameObject* button = DungeonFixture::Under(*Siege().EndPanel, "GoStageMapButton");
    ASSERT_TRUE(button);
    // The button still takes the press, but the switch under way must not be started again.
    EXPECT_TRUE(button->GetComponent<engine::Button>()->Press());
    f.Step(2);
    EXPECT_EQ(loads.count, 1);
}

// The lobby on the guild panel's siege tab.
class GuildSiegeLobbyTest : public GuildSiegeTest {
protected:
    void SetUp() override {
        f.Enter();
        FoundGuild("로비");
        // A fatal failure in SetUp skips the test body, so the tests can use the lobby pointer
        // without checking it.
        ASSERT_TRUE(guild().isGuildMember);
        f.ui().OpenPanel(EnumManager::UI_Panels::GuildPanel, true);
        guild().OnClickTab(2);
        Settle();
        lobby = guild().GuildDungeonTab->GetComponent<GuildDungeonPanel>();
        ASSERT_TRUE(lobby && lobby->isActiveAndEnabled());
    }
    engine::Button& Button(const char* name) {
        // The lookup is not checked, so the name must exist below the lobby.
        return *DungeonFixture::Under(lobby->gameObject(), name)->GetComponent<engine::Button>();
    }
    int& Level() { return f.record().guildDungeonIndex2; }
    GuildDungeonPanel* lobby = nullptr;
};

TEST_F(GuildSiegeLobbyTest, EntryIsRefusedInTheTwentyMinutesAroundMidnight) {
    struct Case {
        const char* time;
        bool enters;
    };
    // The four times sit on both edges of the closed span: 23:49 and 00:10 still enter, 23:50 and
    // 00:09 do not.
    for (const Case& c : {Case{"2026-12-21 23:49:00", true}, Case{"2026-12-22 00:10:00", true},
                          Case{"2026-12-21 23:50:00", false}, Case{"2026-12-22 00:09:00", false}}) {
        f.clock->currentTime = DateTime::Parse(c.time);
        // An earlier case may have switched the map, so it is put back; otherwise the comparison
        // would see the old entry.
        f.game->nowMap = Maps::NomalStage;
        f.ClearToast();
        lobby->EnterButton();
        EXPECT_EQ(f.game->nowMap == Maps::GuildDungeon, c.enters) << c.time;
        EXPECT_EQ(f.Toast(), c.enters ? "" : "00시 10분 부터 이용할 수 있습니다.") << c.time;
    }
    // Noon lies outside the closed span, so only the menu lock can refuse here.
    f.clock->currentTime = DateTime::Parse("2026-12-21 12:00:00");
    f.game->nowMap = Maps::NomalStage;
    f.game->menuLock.push_back("guild_dungeon");
    f.game->lockMessages = {"점검 중입니다."};
    lobby->EnterButton();
    EXPECT_EQ(f.game->nowMap, Maps::NomalStage);
    EXPECT_EQ(f.Toast(), "점검 중입니다.");
}

TEST_F(GuildSiegeLobbyTest, TheStepButtonsRepeatWhileHeldAndStopAtEitherEnd) {
    const auto& rows = GameData::guildDungeonInfo();
    Level() = 0;
    // The level was written straight to the record, so the lobby's texts have to be refreshed by
    // hand.
    lobby->SetDungeonInfo();
    EXPECT_EQ(lobby->TitleLevelText->text, "공성전 레벨 : " + std::to_string(rows[0].level));
    EXPECT_EQ(lobby->MonsterStatInfoText->text, "권장 돌파 스테이지 : " + std::to_string(rows[0].abilityIndex));

    // At row 0 a held previous button changes nothing.
    Button("PrevButton").Hold();
    f.Run(1.0);
    Button("PrevButton").Release();
    EXPECT_EQ(Level(), 0);

    // A tap steps once, on release.
    Button("NextButton").Press();
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(lobby->SelectLevelText->text, std::to_string(rows[1].level));

    // A hold of about a second steps about ten times from 0.5 s on, and once more on release.
    Button("NextButton").Hold();
    f.Run(0.45);
    EXPECT_EQ(Level(), 1);
    f.Run(0.55);
    // A range and not an exact number, since the repeats depend on how the frames fall; the level
    // reached is kept for the check after the release.
    EXPECT_GE(Level(), 1 + 10);
    EXPECT_LE(Level(), 1 + 12);
    const int held = Level();
    Button("NextButton").Release();
    EXPECT_EQ(Level(), held + 1);

    // The last row stops the repeat.
    Level() = static_cast<int>(rows.size()) - 2;
    Button("NextButton").Hold();
    f.Run(1.0);
    Button("NextButton").Release();
    EXPECT_EQ(Level(), static_cast<int>(rows.size()) - 1);
}

}  // namespace
