/*
 * Checks that CheckManager switches its notice dots on and off from the player record, the sheets,
 * the guild and the mail flags. A test calls Make to build the world and put a dot in each slot,
 * then Quiet to remove conditions that would light other dots. It then changes one input and calls
 * CheckNotice, or lets the clock do so, and reads the dots. Sheet edits come before Make, because
 * Make builds the lookup tables from them.
 */
#include "GuideFixture.h"

#include "core/ConfigData.h"
#include "core/TimeManager.h"
#include "startup/CheckManager.h"

class CheckManagerTest : public GuideFixture {
protected:
    void Make() {
        // Build comes first because it makes the lookup tables and the guild and guide managers;
        // until then the guild pointer is null.
        Build();
        check = &w.Add<CheckManager>("CheckManager", &sheets);
        // MenuNoties is a list that has to be grown, and its index is the number passed to Menu.
        for (int i = 0; i < 18; ++i) check->MenuNoties.push_back(Dot("Menu" + std::to_string(i)));
        auto fill = [this](auto& dots, const char* name) {
            // The reference to the pointer matters: it writes the new dot into the slot itself,
            // where a plain pointer would change only a copy.
            for (auto*& d : dots) d = Dot(name);
        };
        fill(check->AbilityNoties, "Ability");
        fill(check->SkillNoties, "Skill");
        fill(check->MissionNoties, "Mission");
        fill(check->PassNoties, "Pass");
        fill(check->PostNoties, "Post");
        fill(check->EventNoties, "Event");
        check->GuildMissionNoti = Dot("GuildMission");
        check->GuildWaitMemberNoti = Dot("GuildWait");
        check->StatUpgradeNoti = Dot("StatUpgrade");
    }
    // A dot starts inactive, so one found active was lit by CheckManager.
    engine::GameObject* Dot(const std::string& name) { return &engine::GameObject::Create(name, nullptr, false); }
    bool Menu(int i) { return check->MenuNoties[static_cast<std::size_t>(i)]->activeSelf(); }
    // Only these gold stats in the stat sheet.
    void OnlyStats(std::vector<StatInfoObj> rows) { sheets.statInfo = std::move(rows); }
    static StatInfoObj Stat(std::string key, int maxlv, int startPrice) {
        StatInfoObj s;
        s.statType = std::move(key);
        s.maxlv = maxlv;
        s.startPrice = startPrice;
        s.growrhPriceRate = 1.5f;
        return s;
    }
    void Quiet() {
        // Nothing else lights: no roulette spin left unused, no level-stat point unseen.
        record().rouletteCount = 0;
        record().statCheckLevel = record().level;
    }
    CheckManager* check = nullptr;
};

TEST_F(CheckManagerTest, AMaxedGoldStatNeverLightsTheGrowthDot) {
    OnlyStats({Stat("atk", 10, 50)});
    // Gold is far beyond any price here, so the level cap alone decides: level 10 of 10 stays
    // dark, and level 9 lights both the menu dot and the tab dot.
    record().gemData.gold = BigValue(1e30);
    record().goldAttackLevel = 10;
    Make();
    Quiet();
    check->CheckNotice();
    EXPECT_FALSE(Menu(1));
    EXPECT_FALSE(check->AbilityNoties[0]->activeSelf());
    record().goldAttackLevel = 9;
    check->CheckNotice();
    EXPECT_TRUE(Menu(1));
    EXPECT_TRUE(check->AbilityNoties[0]->activeSelf());
}

TEST_F(CheckManagerTest, TheSecondRateOpensOnlyWithTheFirstAtTwoThousand) {
    OnlyStats({Stat("criRate_1", 2000, 1000), Stat("criRate_2", 2000, 10000)});
    record().gemData.gold = BigValue(20000);   // enough for the second rate, far from the first's next level
    record().goldCriPerLv_1 = 1999;
    Make();
    Quiet();
    check->CheckNotice();
    EXPECT_FALSE(Menu(1));
    // At 2000 the first rate is at its cap and can light nothing. The dot can now come only from
    // the second rate, whose start price of 10000 is covered by the 20000 gold.
    record().goldCriPerLv_1 = 2000;
    check->CheckNotice();
    EXPECT_TRUE(Menu(1));
}

TEST_F(CheckManagerTest, OnePurchaseMailLightsTheMailPurchaseMailAndSideMenuDots) {
    Make();
    Quiet();
    check->CheckNotice();
    EXPECT_FALSE(Menu(8));
    EXPECT_FALSE(Menu(4));
    // isInappPost drives the second mail dot and isPost the first, so PostNoties[0] must stay dark
    // while both menu dots light.
    game->isInappPost = true;
    check->CheckNotice();
    EXPECT_TRUE(Menu(8));
    EXPECT_TRUE(check->PostNoties[1]->activeSelf());
    EXPECT_FALSE(check->PostNoties[0]->activeSelf());
    EXPECT_TRUE(Menu(4));
}

TEST_F(CheckManagerTest, OnlyTheGuildMasterSeesTheApplicantDot) {
    // A guide level this high keeps the menu unlock rules from hiding the dot, so the guild status
    // alone decides.
    record().tutorialLevel = 100;
    Make();
    Quiet();
    guild->isGuildMember = true;
    guild->WaitMemberList = {GuildMember{}};
    for (const char* status : {"G", "A", "M"}) {
        guild->myGuildStatus = status;
        check->CheckNotice();
        const bool master = std::string(status) == "M";
        EXPECT_EQ(check->GuildWaitMemberNoti->activeSelf(), master) << status;
        EXPECT_EQ(Menu(14), master) << status;
    }
    // The applicant and the "M" status are still set from the last pass, so membership alone must
    // turn the dot off.
    guild->isGuildMember = false;
    check->CheckNotice();
    EXPECT_FALSE(check->GuildWaitMemberNoti->activeSelf());
}

TEST_F(CheckManagerTest, MissionDotsWaitForTheMissionMenuRule) {
    Make();
    Quiet();
    record().dailyMissionCount[0] = sheets.dailyMission[0].goal;
    record().tutorialLevel = 6;   // menu rule 9 (mission) has value 9
    check->CheckNotice();
    EXPECT_FALSE(Menu(7));
    EXPECT_FALSE(check->MissionNoties[0]->activeSelf());
    EXPECT_FALSE(Menu(4));
    // Levels count from 0, so level 8 is guide mission 9, which meets the rule, while level 6 is
    // only mission 7.
    record().tutorialLevel = 8;
    check->CheckNotice();
    EXPECT_TRUE(Menu(7));
    EXPECT_TRUE(check->MissionNoties[0]->activeSelf());
    EXPECT_TRUE(Menu(4));
}

TEST_F(CheckManagerTest, EventDotsWaitForTheServerTime) {
    Make();
    Quiet();
    record().event_attendance2 = -1;   // a record that never saw the second event
    record().randomEventMonsterCount = 600;
    ConfigData config;
    // The far-off end date keeps both events running, so the missing server time is the only thing
    // holding their dots back.
    config.event_1 = *DateTime::Parse("2999-01-01 00:00:00");
    config.event_4 = config.event_1;
    game->SetConfig(config);
    auto& clock = w.Add<TimeManager>("TimeManager");
    check->CheckNotice();
    EXPECT_FALSE(Menu(15));
    EXPECT_FALSE(check->EventNoties[2]->activeSelf());
    // Filling currentTime plays the part of the first answer from the server. The same record and
    // config must now light the dots.
    clock.currentTime = *DateTime::Parse("2024-05-01 12:00:00");
    check->CheckNotice();
    EXPECT_TRUE(check->EventNoties[2]->activeSelf());
    EXPECT_TRUE(check->EventNoties[3]->activeSelf());
    EXPECT_FALSE(check->EventNoties[1]->activeSelf());
    EXPECT_TRUE(Menu(15));
}

TEST_F(CheckManagerTest, RouletteDotOnlyWithNoSpinUsedToday) {
    Make();
    Quiet();
    // 7 is a full day's spins, so none is used yet; 6 means one has been spent and the dot goes
    // out.
    record().rouletteCount = 7;
    check->CheckNotice();
    EXPECT_TRUE(Menu(13));
    record().rouletteCount = 6;
    check->CheckNotice();
    EXPECT_FALSE(Menu(13));
}

TEST_F(CheckManagerTest, RunsAtStartAndEverySecond) {
    Make();
    Quiet();
    w.Step();
    EXPECT_FALSE(Menu(8));
    game->isPost = true;
    // The mail flag is set just after the check at start. Half a second is too soon for the next
    // one, while 0.5 + 0.6 = 1.1 s passes the one-second mark.
    w.Run(0.5);
    EXPECT_FALSE(Menu(8));
    w.Run(0.6);
    EXPECT_TRUE(Menu(8));
    EXPECT_TRUE(check->PostNoties[0]->activeSelf());
}
