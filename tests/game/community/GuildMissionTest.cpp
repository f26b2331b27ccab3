#include "community/GuildManager.h"
#include "community/GuildMission.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/TimeManager.h"
#include "startup/UIManager.h"

#include "support/GuildFixture.h"

#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include "platform/HttpClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// The player masters the guild 미션 on the loopback server, at noon server time.
class GuildMissionTest : public GuildTest<> {
protected:
    void SetUp() override {
        f.Enter();
        SetClock("2026-12-21 12:00:00");
        Settle();
        FoundGuild("미션");
        ASSERT_TRUE(guild().isGuildMember);
        Wait(1.1);   // past the one-request guard
        toasts.seen.clear();
    }

    GuildMission& row(int index) { return *guild().GuildMissions.at(static_cast<std::size_t>(index)); }
    // Missions 1 to `count` at their goals, not claimed; mission 0 (reached by every guild
    // refresh) claimed, so exactly `count` are claimable.
    void Reach(int count) {
        const auto& sheet = GameData::guildMission();
        f.record().isGetGuildMission[0] = true;
        for (int i = 1; i <= count; ++i) f.record().guildMissionCount[static_cast<std::size_t>(i)] = sheet[static_cast<std::size_t>(i)].goal;
        for (GuildMission* m : guild().GuildMissions) m->UpdateUI();
        guild().UpdateGuildUI();
    }
    // Reports made by the player's account without the game (what another device of it sent).
    void ReportElsewhere(int missions) {
        std::string body;
        platform::HttpClient::Current().Post(
            f.server().baseUrl() + "guild/guild_proc.php",
            {{"type", "guild_mission_complete"}, {"user_id", DataController::user_id()},
             {"gcontri", std::to_string(100 * missions)}, {"mission_count", std::to_string(missions)}},
            [&body](const platform::HttpReply& reply) { body = reply.body; });
        Settle();
        ASSERT_NE(body.find("SUCCESS"), std::string::npos) << body;
    }
    // The player's contribution and mission count as the stand-in holds them.
    std::string Tally() {
        guild().CheckGuild();
        Settle();
        return std::to_string(guild().MyGuildMemberInfo->gu_gcontri) + "/" +
               std::to_string(guild().MyGuildMemberInfo->gu_mission_count);
    }
    bool LoadingShown() {
        engine::GameObject* panel = UIManager::Instance()->Panel(EnumManager::UI_Panels::LoadingPanel);
        return panel && panel->activeSelf();
    }
    bool Shown(engine::GameObject* o) { return o && o->activeSelf(); }
};

TEST_F(GuildMissionTest, ARowShowsItsProgressRewardAndOneOfItsThreeButtons) {
    const auto& sheet = GameData::guildMission();
    f.record().guildMissionCount[1] = sheet[1].goal - 1;
    f.record().guildMissionCount[2] = sheet[2].goal;
    f.record().guildMissionCount[3] = sheet[3].goal;
    f.record().isGetGuildMission[3] = true;
    // The count report refreshes the row and the claim-all button.
    EventManager::Instance().GuildMission(1, 0);
    EventManager::Instance().GuildMission(2, 0);
    EventManager::Instance().GuildMission(3, 0);
    EXPECT_EQ(row(1).CountText->text,
              std::to_string(sheet[1].goal - 1) + "/<color=#503A8A>" + std::to_string(sheet[1].goal) + "</color>");
    EXPECT_EQ(row(1).TitleText->text, sheet[1].title);
    struct Case {
        int index;
        bool nav, get, done;
    };
    for (const Case& c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, false, true}}) {
        EXPECT_EQ(Shown(row(c.index).NavButtonObject), c.nav) << c.index;
        EXPECT_EQ(Shown(row(c.index).GetButtonObject), c.get) << c.index;
        EXPECT_EQ(Shown(row(c.index).CompleteButtonObject), c.done) << c.index;
    }
    EXPECT_TRUE(Shown(guild().GetGuildRewardAll));
    EXPECT_FALSE(Shown(guild().NotGetGuildRewardAll));

    // "ruby" grows with the guild level (7 at 130,000), any other item stays.
    guild().MyGuild->gg_exp = 130000;
    row(2).data.goodsType = "ruby";
    row(2).data.goodsCount = 50;
    EXPECT_EQ(row(2).RewardMultiplier() * row(2).data.goodsCount, 350);
    row(2).data.goodsType = "guild_coin";
    EXPECT_EQ(row(2).RewardMultiplier(), 1);
}

TEST_F(GuildMissionTest, AClaimPaysOnlyOnTheServersSuccess) {
    Reach(2);
    const int coins = f.record().gemData.guild_coin;
    const int reward = GameData::guildMission()[1].goodsCount;
    row(1).GetRewawrd();
    Settle();
    EXPECT_EQ(f.record().gemData.guild_coin, coins + reward);
    EXPECT_TRUE(f.record().isGetGuildMission[1]);
    EXPECT_TRUE(Shown(row(1).CompleteButtonObject));
    EXPECT_EQ(f.Uploads("guild_mission1"), 1);
    EXPECT_EQ(Tally(), "100/1");

    // The day's limit is used up elsewhere: the refusal shows, nothing is paid, the row stays open.
    Wait(1.1);
    ReportElsewhere(8);
    toasts.seen.clear();
    row(2).GetRewawrd();
    Settle();
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"오늘은 더 이상 길드 미션을 완료할 수 없습니다."});
    EXPECT_EQ(f.record().gemData.guild_coin, coins + reward);
    EXPECT_FALSE(f.record().isGetGuildMission[2]);
    EXPECT_TRUE(Shown(row(2).GetButtonObject));
    EXPECT_FALSE(LoadingShown());
}

TEST_F(GuildMissionTest, ClaimAllReportsTheClaimableMissionsAndPaysOnlyOnTheReportsSuccess) {
    Reach(3);
    const int coins = f.record().gemData.guild_coin;
    const auto& sheet = GameData::guildMission();
    const int rewards = sheet[1].goodsCount + sheet[2].goodsCount + sheet[3].goodsCount;

    // A refusing stand-in: seven reported elsewhere leave room for two, and three are asked.
    ReportElsewhere(7);
    guild().GetGuildMissionAllTimeCheck();
    Settle();
    EXPECT_EQ(f.record().gemData.guild_coin, coins);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(f.record().isGetGuildMission[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(f.Uploads("guild_mission_all"), 0);
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"오늘은 더 이상 길드 미션을 완료할 수 없습니다."});
    EXPECT_FALSE(LoadingShown());

    // The next server day: one report of all three, one save, all paid. The day's first save
    // resets the missions and pays the time away under its own tag, so it goes first.
    SetClock("2026-12-22 12:00:00");
    TimeManager::Instance()->Save("game", true);
    Settle();
    Reach(3);
    Wait(1.1);
    guild().GetGuildMissionAllTimeCheck();
    Settle();
    EXPECT_EQ(guild().missionCount, 3);
    EXPECT_EQ(f.record().gemData.guild_coin, coins + rewards);
    EXPECT_EQ(f.Uploads("guild_mission_all"), 1);
    EXPECT_EQ(Tally(), "1000/10");   // 700 elsewhere, then 300
    EXPECT_FALSE(Shown(guild().GetGuildRewardAll));
    EXPECT_FALSE(LoadingShown());

    // Nothing claimable (the day's reset may have reopened mission 0): the time check goes out, no report.
    Wait(1.1);
    for (std::size_t i = 0; i < f.record().isGetGuildMission.size(); ++i) f.record().isGetGuildMission[i] = true;
    const int procs = f.server().RequestCount("guild/guild_proc.php");
    guild().GetGuildMissionAllTimeCheck();
    Settle();
    EXPECT_EQ(f.server().RequestCount("guild/guild_proc.php"), procs + 1);
    EXPECT_FALSE(LoadingShown());
}

TEST_F(GuildMissionTest, ClaimAllHidesTheLoadingPanelWhenTheReportsOwnGateRefuses) {
    Reach(1);
    const int coins = f.record().gemData.guild_coin;
    guild().CancelJoinGuild();   // takes the one-request guard for a second of game time
    Settle();
    guild().GetGuildMissionAllTimeCheck();
    Settle();
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(f.record().gemData.guild_coin, coins);
    EXPECT_FALSE(f.record().isGetGuildMission[1]);

    // In the midnight window the claim-all asks nothing.
    Wait(1.1);
    SetClock("2026-12-21 23:55:00");
    toasts.seen.clear();
    const int procs = f.server().RequestCount("guild/guild_proc.php");
    guild().GetGuildMissionAllTimeCheck();
    Settle();
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"00시 10분 부터 이용할 수 있습니다."});
    EXPECT_EQ(f.server().RequestCount("guild/guild_proc.php"), procs);
}

TEST_F(GuildMissionTest, ScoreRowsShowTheTotalAndTheDaysBestInTwoUnits) {
    std::string body;
    platform::HttpClient::Current().Post(
        f.server().baseUrl() + "guild/guild_proc.php",
        {{"type", "guild_dungeon_score_up"}, {"user_id", DataController::user_id()},
         {"user_idx", std::to_string(guild().MyGuildMemberInfo->gu_idx)}, {"gu_score", "123456789"}},
        [&body](const platform::HttpReply& reply) { body = reply.body; });
    Settle();
    ASSERT_NE(body.find("SUCCESS"), std::string::npos) << body;
    guild().isResetGuildMemberList = false;
    guild().CheckGuild();
    Settle();
    ASSERT_EQ(guild().guildScoreItems.size(), 1u);
    EXPECT_EQ(guild().guildScoreItems[0]->NameText->text, f.record().nickname);
    EXPECT_EQ(guild().guildScoreItems[0]->ScoreText->text, "1억 2345만 ( 1억 2345만 )");
    // A rebuild returns the old rows first.
    guild().LoadGuildMemberScoreList();
    EXPECT_EQ(f.ActiveCount("GuildScoreItem"), 1);
}

}  // namespace
