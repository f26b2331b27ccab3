/*
 * Checks what happens when a dungeon run ends: what a clear, a failure or a world boss score
 * changes in the record, what the result panel shows, and where the player goes next. A test loads
 * the battle scene on a map, sets progress, entry row and keys, and reports the outcome through
 * SetDungeonResult or SetWorldBossResult. A scene accepts one result, so loops reload it with On
 * between cases. The panel is then left through its buttons or a three second countdown, and
 * KeyDungeons::entries shows whether a dungeon was entered again.
 */
#include "DungeonFixture.h"

#include "core/GameScenes.h"
#include "startup/TutorialManager.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

using Maps = EnumManager::Maps;

class DungeonRewardManagerTest : public ::testing::Test {
protected:
    // The options are passed through so that a derived fixture can run the same helpers with the
    // server on.
    explicit DungeonRewardManagerTest(BattleOptions options = {}) : f(options) {}

    PlayerData& record() { return f.record(); }
    DungeonRewardManager& result() { return f.result(); }
    // The battle scene loaded afresh on a map, as a map switch leaves it.
    void On(Maps map) {
        // The map is set before the load so the new scene starts on it. The reload is also what
        // lets the panel take another result, since a second one in the same scene is ignored.
        f.game->nowMap = map;
        f.tw.world().Scenes().LoadScene(GameScenes::Battle);
        f.Step(2);
    }
    bool NextShown() { return result().NextButtonObj->activeSelf(); }
    // Keeps the panel's own order, so index 0 is the first reward shown. Cells that the current
    // result does not use are inactive and are left out.
    std::vector<DungeonRewardItem*> ShownCells() {
        std::vector<DungeonRewardItem*> out;
        for (DungeonRewardItem* cell : result().DungeonRewardItems)
            if (cell->gameObject().activeSelf()) out.push_back(cell);
        return out;
    }

    DungeonFixture f;
};

// Progress follows the row just cleared, not the old progress: clearing row 14 with progress 5
// gives 15. The next entry is one row further, or ten with the fast setting, so 14 becomes 24.
// Both are capped at the last row, so a fast clear of len - 2 lands on len - 1 and switches the
// setting off.
TEST_F(DungeonRewardManagerTest, AKeyDungeonClearAdvancesByItsFastSettingAndStopsAtTheLastRow) {
    const int len = static_cast<int>(GameData::tables().dungeonStoneInfo.size());
    struct Case {
        int progress, entry;
        bool fast;
        int progressAfter, entryAfter;
        bool fastAfter, nextShown;
    };
    const Case cases[] = {
        {0, 0, false, 1, 1, false, true},
        {5, 14, true, 15, 24, true, true},
        {len - 11, len - 2, true, len - 1, len - 1, false, false},   // no row after the next: flag off
        {len - 1, len - 1, false, len - 1, len - 1, false, false},   // the last row never counts as cleared
    };
    f.EnterOn(Maps::ReinforceStoneDungeon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        On(Maps::ReinforceStoneDungeon);
        // Written after the load, so whatever the scene start does to these values cannot affect
        // the case.
        record().stoneDungeonIndex = c.progress;
        KeyDungeons::EntryRow(0) = c.entry;
        record().fastDungeonSettings[0] = c.fast;
        record().gemData.stoneKey = 3;
        const double stones = record().gemData.reinforceStone;
        // Title and payment belong to the row that was played, even though the entry row has moved
        // on by the time they are checked.
        const DungeonStoneInfoObj& row = GameData::tables().dungeonStoneInfo[static_cast<std::size_t>(c.entry)];

        result().SetDungeonResult(true);
        EXPECT_EQ(result().ResultInfoText->text, "강화석 던전 <color=#CD97FF>" + std::to_string(row.level) + "단계</color>");
        EXPECT_EQ(record().stoneDungeonIndex, c.progressAfter);
        EXPECT_EQ(KeyDungeons::EntryRow(0), c.entryAfter);
        EXPECT_EQ(record().fastDungeonSettings[0], c.fastAfter);
        // A key is spent in all four cases, including the last row, where progress does not move.
        EXPECT_EQ(record().gemData.stoneKey, 2);
        EXPECT_DOUBLE_EQ(record().gemData.reinforceStone, stones + row.goods_count);
        ASSERT_EQ(ShownCells().size(), 1u);
        EXPECT_EQ(ShownCells()[0]->CountText->text, GemsViewer::FormatN0(row.goods_count));
        EXPECT_EQ(NextShown(), c.nextShown);
        // keyCount follows the next button and not the record: two keys remain in every case, but
        // it is 0 when there is nothing further to offer.
        EXPECT_EQ(result().keyCount, c.nextShown ? 2 : 0);
        EXPECT_EQ(result().KeyIcons[0]->activeSelf(), c.nextShown);
        EXPECT_EQ(result().ResultAni->currentState(), "Clear");
    }
}

TEST_F(DungeonRewardManagerTest, EachDungeonPaysItsRewardsAndReportsItsMissionsAndGuide) {
    struct Case {
        Maps map;
        const char* guide;
    };
    const Case cases[] = {
        {Maps::ReinforceStoneDungeon, "dungeon_play_1"}, {Maps::SummonDungeon, "dungeon_play_2"},
        {Maps::SkillDungeon, "dungeon_play_3"},          {Maps::WorldBoss, "dungeon_play_4"},
        {Maps::GoldDungeon, ""},                         {Maps::AuraDungeon, ""},
        {Maps::HextechDungeon, ""},
    };
    // The guide's current mission of each play type, by its row in the guide sheet.
    auto guideRow = [](const std::string& type) {
        const auto& rows = GameData::tables().tutorial;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].type == type) return static_cast<int>(i);
        // Reached only when the sheet has no mission of that type; otherwise the first matching
        // row is returned.
        return -1;
    };
    f.EnterOn(Maps::ReinforceStoneDungeon);
    for (const Case& c : cases) {
        const KeyDungeon& d = *KeyDungeons::ByMap(c.map);
        SCOPED_TRACE(d.panel);
        // Dungeons with a guide mission start on that mission's row, so the clear counts towards
        // it. The others sit at level 1000, where the guide count must stay 0.
        record().tutorialLevel = *c.guide ? guideRow(c.guide) : 1000;
        record().tutorialCount = 0;
        On(c.map);
        // Progress, entry row and the RewardsOf call below all use row 2, so the expected rewards
        // are those of the level being cleared.
        KeyDungeons::Progress(d) = 2;
        KeyDungeons::EntryRow(d.slot) = 2;
        KeyDungeons::Keys(d) = 2;
        // Below every goal, so each counter can still rise.
        record().dailyMissionCount[5] = record().weeklyMissionCount[5] = record().guildMissionCount[7] = 0;
        // A full copy of the record, because the clear changes goods and mission counters together
        // and each is compared with its earlier value.
        const PlayerData before = record();
        const std::vector<KeyDungeons::Reward> rewards = KeyDungeons::RewardsOf(d.slot, 2);

        result().SetDungeonResult(true);
        EXPECT_EQ(ShownCells().size(), rewards.size());
        EXPECT_EQ(KeyDungeons::Keys(d), 1);
        EXPECT_EQ(record().dailyMissionCount[5], before.dailyMissionCount[5] + 1);
        EXPECT_EQ(record().weeklyMissionCount[5], before.weeklyMissionCount[5] + 1);
        EXPECT_EQ(record().repeatMissionCount[2], before.repeatMissionCount[2] + 1);
        EXPECT_EQ(record().guildMissionCount[7], before.guildMissionCount[7] + 1);
        EXPECT_EQ(record().tutorialCount, *c.guide ? 1 : 0);
        if (c.map == Maps::GoldDungeon) {
            // Gold comes as two separate rewards that go to the same balance, so the expected
            // total adds both.
            EXPECT_EQ(record().gemData.gold, before.gemData.gold + BigValue(rewards[0].count) + BigValue(rewards[1].count));
            EXPECT_EQ(ShownCells()[0]->CountText->text, DataController::FormatNumberTwo(rewards[0].count, true));
        }
        if (c.map == Maps::AuraDungeon) {
            EXPECT_DOUBLE_EQ(record().gemData.auraStone, before.gemData.auraStone + rewards[0].count);
            EXPECT_EQ(record().gemData.AuraGatchaTicket, before.gemData.AuraGatchaTicket + static_cast<int>(rewards[1].count));
        }
        if (c.map == Maps::HextechDungeon) {
            // Potions are credited as whole numbers, so a fraction in the reward is cut off, while
            // the aura stones above keep theirs.
            EXPECT_DOUBLE_EQ(record().gemData.hextechPotion, before.gemData.hextechPotion + std::trunc(rewards[0].count));
        }
    }
}

TEST_F(DungeonRewardManagerTest, WithRepeatOnAndKeysLeftTheSameMapStartsAgainAfterThreeSeconds) {
    record().RepeatDungeonSetting = true;
    record().gemData.stoneKey = 3;
    f.EnterOn(Maps::ReinforceStoneDungeon);
    result().SetDungeonResult(true);
    // The countdown text is read after one step has run, not straight after the result call.
    f.Step(1);
    EXPECT_EQ(result().TimeCountText->text, "3초 후 자동으로 이동합니다.");
    // The two runs bracket the three second mark: no entry after 2.8 seconds, exactly one after
    // 3.2.
    f.Run(2.8);
    EXPECT_EQ(KeyDungeons::entries, 0);
    f.Run(0.4);
    EXPECT_EQ(KeyDungeons::entries, 1);
    EXPECT_EQ(f.game->nowMap, Maps::ReinforceStoneDungeon);
    // Gives the change of scene time to finish, so the row and map are checked once the repeat run
    // is under way.
    f.Run(1.0);
    EXPECT_EQ(KeyDungeons::EntryRow(0), 1);   // the advanced row is the one played
    EXPECT_EQ(f.game->nowMap, Maps::ReinforceStoneDungeon);
}

// Repeating needs both a clear and a key left over. The first case clears with its only key and
// ends at 0; the second fails and keeps all 3, since a failure costs nothing, yet it still leaves
// the dungeon.
TEST_F(DungeonRewardManagerTest, ClearingWithTheLastKeyOrFailingExitsEvenWithRepeatOn) {
    struct Case {
        bool clear;
        int keys;
        int keysAfter;
    };
    const Case cases[] = {{true, 1, 0}, {false, 3, 3}};
    f.EnterOn(Maps::ReinforceStoneDungeon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clear);
        record().RepeatDungeonSetting = true;
        record().gemData.stoneKey = c.keys;
        record().stoneDungeonIndex = 4;
        KeyDungeons::EntryRow(0) = 4;
        On(Maps::ReinforceStoneDungeon);
        // Set again after the load, so the result is judged on row 4 whatever the scene start left
        // there.
        KeyDungeons::EntryRow(0) = 4;
        result().SetDungeonResult(c.clear);
        f.Step(1);
        EXPECT_EQ(result().TimeCountText->text, "3초 후 자동으로 퇴장합니다.");
        EXPECT_EQ(record().gemData.stoneKey, c.keysAfter);
        // Clearing row 4 moves progress to 5; a failure leaves it at 4.
        EXPECT_EQ(record().stoneDungeonIndex, c.clear ? 5 : 4);
        EXPECT_EQ(NextShown(), !c.clear);   // a failure offers the retry
        if (!c.clear) {
            EXPECT_EQ(result().NextButtonText->text, "재도전");
            EXPECT_EQ(result().ResultAni->currentState(), "Fail");
            EXPECT_TRUE(ShownCells().empty());
        }
        f.Run(3.2);
        EXPECT_EQ(f.game->nowMap, Maps::NomalStage);
        // The counter is not reset between the cases, so 0 here means that neither of them has
        // entered a dungeon again.
        EXPECT_EQ(KeyDungeons::entries, 0);
        f.Run(3.0);   // the fade and the load of the normal stage
        EXPECT_EQ(f.game->nowMap, Maps::NomalStage);
    }
}

TEST_F(DungeonRewardManagerTest, NextWithoutAKeyIsRefusedAndTheRetryReentersTheSameLevel) {
    record().gemData.stoneKey = 0;
    f.EnterOn(Maps::ReinforceStoneDungeon);
    KeyDungeons::EntryRow(0) = 0;
    result().SetDungeonResult(false);
    // A refusal must not use up the panel's one exit, because the same button has to work once a
    // key is there.
    result().NextButton();
    EXPECT_EQ(f.Toast(), "열쇠가 부족합니다.");
    EXPECT_EQ(KeyDungeons::entries, 0);
    record().gemData.stoneKey = 1;
    result().NextButton();
    // Only the first accepted press counts. The second press and the exit are ignored, so there is
    // one entry and the map stays the mine.
    result().NextButton();
    result().ExitButton();
    EXPECT_EQ(KeyDungeons::entries, 1);
    EXPECT_EQ(f.game->nowMap, Maps::ReinforceStoneDungeon);
    EXPECT_EQ(KeyDungeons::EntryRow(0), 0);
}

TEST_F(DungeonRewardManagerTest, ASecondResultInOneSceneIsIgnored) {
    record().gemData.stoneKey = 3;
    f.EnterOn(Maps::ReinforceStoneDungeon);
    result().SetDungeonResult(true);
    result().SetDungeonResult(false);
    EXPECT_EQ(record().gemData.stoneKey, 2);
    EXPECT_EQ(record().stoneDungeonIndex, 1);
    // A failure takes no key and no progress, so the animation state is the check that would
    // reveal a second result being applied.
    EXPECT_EQ(result().ResultAni->currentState(), "Clear");
}

// Clearing the last floor stores an index one past the final row, which stands for a finished
// tower. Code that uses infinityTowerIndex to look up a floor has to allow for that value.
TEST_F(DungeonRewardManagerTest, ATowerClearRaisesTheFloorAndTheLastFloorEndsTheClimb) {
    const auto& floors = GameData::tables().towerInfo;
    const int last = static_cast<int>(floors.size()) - 1;
    f.EnterOn(Maps::InfinityTower);
    for (int floor : {3, last}) {
        SCOPED_TRACE(floor);
        On(Maps::InfinityTower);
        record().infinityTowerIndex = floor;
        const double dia = record().gemData.dia;
        const TowerInfoObj& row = floors[static_cast<std::size_t>(floor)];
        result().SetDungeonResult(true);
        EXPECT_EQ(result().ResultInfoText->text, "무한의 탑 <color=#CD97FF>" + std::to_string(row.level) + "층</color>");
        EXPECT_EQ(record().infinityTowerIndex, floor + 1);
        EXPECT_EQ(ShownCells().size(), row.goodsType.size());
        // This relies on the first goods of both tested floors being dia.
        EXPECT_EQ(record().gemData.dia, dia + row.goods_count[0]);
        EXPECT_EQ(NextShown(), floor != last);
        // The tower holds no keys in this test, so keyCount is simply 1 while another floor
        // follows and 0 after the last.
        EXPECT_EQ(result().keyCount, floor != last ? 1 : 0);
    }
    // The scene is still on the last floor here. Calling the handler directly bypasses the hidden
    // button and shows that the handler itself refuses to go on.
    result().NextButton();
    EXPECT_EQ(f.Toast(), "마지막 스테이지 입니다.");
    EXPECT_EQ(KeyDungeons::entries, 0);
}

TEST_F(DungeonRewardManagerTest, APromotionWinRaisesTheCircleAndGrantsItsCostume) {
    // Circle row 3 pays dragon extract and the costume named by its second goods type.
    const PromotionInfoObj& row = GameData::tables().promotionInfo[3];
    ASSERT_EQ(row.goods_types.size(), 2u);
    record().promotionLevel = 3;
    f.EnterOn(Maps::PromotionMap);
    const double extract = record().gemData.dragonExtract;
    result().SetDungeonResult(true);
    EXPECT_EQ(result().ResultInfoText->text, std::to_string(row.index) + "서클 <color=#CD97FF>승급전</color>");
    EXPECT_EQ(record().promotionLevel, 4);
    // goods_count applies to the extract alone; the costume is a single grant with no amount of
    // its own.
    EXPECT_EQ(record().gemData.dragonExtract, extract + row.goods_count);
    ASSERT_EQ(ShownCells().size(), 2u);
    EXPECT_EQ(ShownCells()[1]->ItemImage->sprite, "CharacterImage/" + row.goods_types[1]);
    // The costume name in this row is a number, and that number is also its slot in the ownership
    // list, hence the conversion.
    EXPECT_TRUE(record().isOwnCostumes[static_cast<std::size_t>(std::stoi(row.goods_types[1]))]);
    EXPECT_FALSE(NextShown());
    EXPECT_EQ(result().keyCount, 0);
}

TEST_F(DungeonRewardManagerTest, AWorldBossScoreIsPaidByTheHighestTierItBeats) {
    const auto& tiers = GameData::tables().worldBossInfo;
    // A tier is beaten by a score above three times the HP of its monster. The cases sit just
    // above that limit for tiers 0 and 4, while a score of 1 stays below the first.
    auto tierHp = [&](std::size_t t) { return DataController::GetMonsterHp(tiers[t].abilityIndex, true) * BigValue(3); };
    struct Case {
        BigValue score;
        int tier;
    };
    const Case cases[] = {{BigValue(1), -1}, {tierHp(0) + BigValue(1), 0}, {tierHp(4) * BigValue(1.01), 4}};
    f.EnterOn(Maps::RealWorldBoss);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        On(Maps::RealWorldBoss);
        EXPECT_EQ(DungeonRewardManager::WorldBossTier(c.score), c.tier);
        const double extract = record().gemData.dragonExtract;
        result().SetWorldBossResult(c.score);
        // Tier -1 would index outside the table, so row 0 stands in; its amount is not used in
        // that case.
        const WorldBossInfoObj& shown = tiers[static_cast<std::size_t>(std::max(c.tier, 0))];
        EXPECT_EQ(result().ResultInfoText->text,
                  "월드보스 점수 : <color=#CD97FF>" + DataController::FormatNumberTwo(c.score, true) + "</color>");
        ASSERT_EQ(ShownCells().size(), 1u);
        EXPECT_EQ(ShownCells()[0]->ItemImage->sprite, "Gems/Gem/dragonExtract");
        // A score below the first tier still shows the extract cell, with 0 as its amount, and
        // credits nothing.
        EXPECT_EQ(ShownCells()[0]->CountText->text, c.tier < 0 ? "0" : GemsViewer::FormatN0(shown.goods_count));
        EXPECT_EQ(record().gemData.dragonExtract, extract + (c.tier < 0 ? 0 : shown.goods_count));
        EXPECT_FALSE(NextShown());
    }
}

class DungeonResultSaves : public DungeonRewardManagerTest {
protected:
    DungeonResultSaves() : DungeonRewardManagerTest(BattleOptions{.server = true}) {}
};

// The failed run is saved under a dungeon_clear tag just like the cleared one. The counts are read
// at the end, so a second upload under one of these tags during the sequence would also fail the
// test.
TEST_F(DungeonResultSaves, ClearsFailuresAndWorldBossFightsSaveForcedWithTheirTags) {
    record().gemData.stoneKey = 2;
    f.EnterOn(Maps::ReinforceStoneDungeon);
    result().SetDungeonResult(true);
    f.Settle();   // the scene's requests are answered before it is replaced
    On(Maps::HextechDungeon);
    result().SetDungeonResult(false);
    f.Settle();
    On(Maps::RealWorldBoss);
    result().SetWorldBossResult(BigValue(5));
    EXPECT_EQ(f.Uploads("dungeon_clear_1"), 1);
    EXPECT_EQ(f.Uploads("dungeon_clear_12"), 1);
    EXPECT_EQ(f.Uploads("worldboss_play"), 1);
}

}  // namespace
