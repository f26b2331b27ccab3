/*
 * Exercises the sweep, which turns dungeon keys into rewards without a fight. The tests seed the
 * record, enter the battle scene and open the sweep panel, through a lobby button or directly with
 * OpenClearPanel. They then move the count and, except in the count test, claim with
 * GetRewardButton. Balances, keys and panel state are read back afterwards, and the server option
 * is on because three tests count uploads by tag.
 */
#include "DungeonFixture.h"

#include "dungeons/DungeonClearManager.h"
#include "startup/RewardManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

class DungeonClearManagerTest : public ::testing::Test {
protected:
    DungeonClearManagerTest() : f(BattleOptions{.server = true}) {}

    PlayerData& record() { return f.record(); }
    DungeonClearManager& sweep() { return *DungeonClearManager::Instance(); }

    DungeonFixture f;
};

TEST_F(DungeonClearManagerTest, AMineSweepPaysTheLastClearedRewardPerKeyAndMovesNoIndex) {
    record().stoneDungeonIndex = 6;
    record().gemData.stoneKey = 4;
    f.Enter();
    KeyDungeons::EntryRow(0) = 6;
    // Progress 6 means rows 0 to 5 are cleared, so the sweep pays from row 5, not from row 6 that
    // is still to be beaten.
    const double perKey = GameData::tables().dungeonStoneInfo[5].goods_count;
    const double stones = record().gemData.reinforceStone;
    KeyDungeonPanel& mine = f.OpenLobby("StoneDungeonPanel");
    ASSERT_TRUE(DungeonFixture::Press(mine, "ClearButton"));
    ASSERT_TRUE(sweep().ClearPanel->activeSelf());
    EXPECT_EQ(sweep().TitleText->text, "강화석 광산 소탕");
    EXPECT_EQ(sweep().TopGemCountText->text, "4");
    // The count opens at 1, so two steps select 3 of the 4 keys, and one key must be left after
    // the claim.
    sweep().NextButton();
    sweep().NextButton();
    EXPECT_EQ(sweep().CountText->text, "3");
    EXPECT_EQ(sweep().ItemNameText->text, GemsViewer::FormatN0(perKey * 3) + "개");
    // These counters stop at a goal, so they start from zero to have room for a rise of 3. The
    // repeat counter is compared with its old value instead.
    record().dailyMissionCount[5] = record().weeklyMissionCount[5] = record().guildMissionCount[7] = 0;
    const int repeats = record().repeatMissionCount[2];

    sweep().GetRewardButton();
    EXPECT_DOUBLE_EQ(record().gemData.reinforceStone, stones + perKey * 3);
    EXPECT_EQ(record().gemData.stoneKey, 1);
    EXPECT_EQ(record().stoneDungeonIndex, 6);
    EXPECT_EQ(KeyDungeons::EntryRow(0), 6);
    EXPECT_EQ(record().dailyMissionCount[5], 3);
    EXPECT_EQ(record().repeatMissionCount[2], repeats + 3);
    EXPECT_FALSE(sweep().ClearPanel->activeSelf());
    EXPECT_EQ(f.Uploads("dungeon_1"), 1);
}

TEST_F(DungeonClearManagerTest, TheCountStaysBetweenOneAndTheKeysHeld) {
    record().goldDungeonIndex = 3;
    record().gemData.goldKey = 2;
    f.Enter();
    sweep().OpenClearPanel(5);
    // With two keys the count is pushed past both ends: down from 1 stays 1, up from 2 stays 2.
    sweep().PrevButton();
    EXPECT_EQ(sweep().count, 1);
    sweep().MaxButton();
    sweep().NextButton();
    EXPECT_EQ(sweep().count, 2);
    sweep().MinButton();
    EXPECT_EQ(sweep().count, 1);
    EXPECT_TRUE(sweep().PlusImage->activeSelf());
    EXPECT_FALSE(sweep().BlankImage->activeSelf());
}

TEST_F(DungeonClearManagerTest, TheTreasureSweepPaysBothRewardsAndShowsOnlyTheGold) {
    record().goldDungeonIndex = 3;
    record().gemData.goldKey = 2;
    f.Enter();
    // Progress 3 makes row 2 the last cleared one. RewardsOf takes slot 4 for the dungeon that the
    // panel opens as kind 5, so the two numbers must not be swapped.
    const std::vector<KeyDungeons::Reward> perKey = KeyDungeons::RewardsOf(4, 2);
    ASSERT_EQ(perKey.size(), 2u);
    const BigValue gold = record().gemData.gold;
    sweep().OpenClearPanel(5);
    sweep().MaxButton();
    EXPECT_EQ(sweep().ItemNameText->text, DataController::FormatNumberTwo(perKey[0].count * 2, true));
    sweep().GetRewardButton();
    EXPECT_NEAR(record().gemData.gold.ToDouble(), (gold + BigValue(perKey[0].count * 2 + perKey[1].count * 2)).ToDouble(),
                1e-6 * record().gemData.gold.ToDouble());
    EXPECT_EQ(record().gemData.goldKey, 0);
    EXPECT_EQ(f.Uploads("dungeon_5"), 1);
}

TEST_F(DungeonClearManagerTest, TheHextechSweepSavesUnderTheSoulForestTag) {
    record().hextechDungeonIndex = 2;
    record().gemData.hextechKey = 1;
    f.Enter();
    // The count is left at its opening value of 1, which spends the only key.
    sweep().OpenClearPanel(7);
    sweep().GetRewardButton();
    EXPECT_EQ(record().gemData.hextechKey, 0);
    EXPECT_EQ(f.Uploads("dungeon_3"), 1);
}

TEST_F(DungeonClearManagerTest, RefusalsSpendNothing) {
    struct Case {
        int kind;
        const char* toast;
    };
    const Case cases[] = {
        {0, "열쇠가 부족합니다."},                                   // no mine key
        {4, "월드보스 1회 이상 참여 후 소탕할 수 있습니다."},       // entries but no tier reached
    };
    record().stoneDungeonIndex = 3;
    record().worldBossCount = 5;
    // A best damage of 1 reaches no world boss tier, so the five entries held cannot be swept.
    record().bossMaxDamage = BigValue(1);
    f.Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        f.ClearToast();
        sweep().OpenClearPanel(c.kind);
        if (c.kind == 4) {
            EXPECT_EQ(sweep().ItemNameText->text, "0개");
            EXPECT_TRUE(sweep().BlankImage->activeSelf());
        }
        sweep().GetRewardButton();
        EXPECT_EQ(f.Toast(), c.toast);
        // A refused claim leaves the panel open, whereas a paid one closes it.
        EXPECT_TRUE(sweep().ClearPanel->activeSelf());
    }
    EXPECT_EQ(record().worldBossCount, 5);
    EXPECT_EQ(record().gemData.stoneKey, 0);
}

}  // namespace
