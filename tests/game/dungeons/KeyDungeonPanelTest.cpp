/*
 * Checks the lobbies of the keyed dungeons: what each shows for the player's progress and when
 * entry, sweep and fast start are refused. A test writes keys, progress and guide level to the
 * record first and opens the lobby afterwards, so the panel is filled from those values. It then
 * presses buttons and reads the toast, the map and the static count of entries. Throughout, a
 * progress of n means that row n is the next level and row n - 1 the last one cleared.
 */
#include "DungeonFixture.h"

#include "core/EventManager.h"
#include "dungeons/DungeonButton.h"
#include "dungeons/DungeonClearManager.h"
#include "startup/GemsViewer.h"

#include "engine/ui/Image.h"

#include "engine/ui/Text.h"

namespace {

using Maps = EnumManager::Maps;

class KeyDungeonPanelTest : public ::testing::Test {
protected:
    DungeonFixture f;
    PlayerData& record() { return f.record(); }
    // Opens the lobby on each call, so call it after the record is written and keep the reference.
    KeyDungeonPanel& Mine() { return f.OpenLobby("StoneDungeonPanel"); }
    // Slot 0 is the mine. The value is the row an entry would play, which fast start moves ahead
    // of the progress.
    int& Entry(int slot) { return KeyDungeons::EntryRow(slot); }
};

TEST_F(KeyDungeonPanelTest, TheCoverFollowsTheGuideLevelAndTheHintTheFirstLevel) {
    struct Case {
        int tutorialLevel;
        int progress;
        bool covered;
        bool finger;
    };
    // The mine unlocks at guide mission 14: covered below level 13.
    const Case cases[] = {{12, 0, true, false}, {13, 0, false, true}, {13, 2, false, false}, {20, 0, false, false}};
    f.Enter();
    // The hint needs both an uncovered lobby and an untouched dungeon, and it belongs to guide
    // level 13: progress 2 removes it, and so does level 20 even at progress 0.
    for (const Case& c : cases) {
        record().tutorialLevel = c.tutorialLevel;
        record().stoneDungeonIndex = c.progress;
        KeyDungeonPanel& mine = Mine();
        SCOPED_TRACE(c.tutorialLevel);
        EXPECT_EQ(mine.LockPanel->activeSelf(), c.covered);
        EXPECT_EQ(mine.Finger->activeSelf(), c.finger);
        if (c.covered) {
            EXPECT_EQ(mine.LockText->text, "가이드 미션 14이상\n달성 시 잠금 해제");
        }
    }
}

TEST_F(KeyDungeonPanelTest, ANewDungeonShowsNoCurrentRewardAndCannotBeSwept) {
    // Keys are at hand, so the missing clear is the only reason for a refusal.
    record().gemData.stoneKey = 3;
    f.Enter();
    KeyDungeonPanel& mine = Mine();
    const auto& rows = GameData::tables().dungeonStoneInfo;
    EXPECT_EQ(mine.TitleText->text, "강화석 광산");
    EXPECT_EQ(mine.LevelText->text, std::to_string(rows[0].level));
    // With nothing cleared there is no row before row 0 to take a current reward from, so the text
    // is a plain zero.
    EXPECT_EQ(mine.NowRewardText1->text, "0");
    EXPECT_EQ(mine.NextRewardText1->text, GemsViewer::FormatN0(rows[0].goods_count));
    EXPECT_TRUE(DungeonFixture::Press(mine, "ClearButton"));
    EXPECT_EQ(f.Toast(), "클리어 후 소탕할 수 있습니다.");
    // A refused sweep costs no key.
    EXPECT_EQ(record().gemData.stoneKey, 3);
}

TEST_F(KeyDungeonPanelTest, EnteringNeedsAKeyAndSwitchesTheMapOnce) {
    f.Enter();
    KeyDungeonPanel& mine = Mine();
    // The button takes the press even without a key; the refusal is seen in the toast and the
    // unchanged map.
    EXPECT_TRUE(DungeonFixture::Press(mine, "EnterButton"));
    EXPECT_EQ(f.Toast(), "열쇠가 부족합니다.");
    EXPECT_EQ(KeyDungeons::entries, 0);
    EXPECT_EQ(f.game->nowMap, Maps::NomalStage);

    record().gemData.stoneKey = 1;
    DungeonFixture::Press(mine, "EnterButton");
    // One key is still held at this point, so it is the running switch that stops the second entry
    // and not a lack of keys.
    DungeonFixture::Press(mine, "EnterButton");   // while the switch is under way
    EXPECT_EQ(KeyDungeons::entries, 1);
    EXPECT_EQ(f.game->nowMap, Maps::ReinforceStoneDungeon);
    EXPECT_EQ(record().gemData.stoneKey, 1);       // a key is spent by a clear, not by entering
    // Gives the switch time to finish, in case the second press had only been put off.
    f.Run(1.5);
    EXPECT_EQ(f.game->nowMap, Maps::ReinforceStoneDungeon);
    EXPECT_EQ(KeyDungeons::entries, 1);
}

TEST_F(KeyDungeonPanelTest, AMenuLockRefusesEntryAndSweepButNotTheFastToggle) {
    // Keys and cleared levels are both present, so the lock alone can refuse entry and sweep.
    record().gemData.stoneKey = 2;
    record().stoneDungeonIndex = 5;
    f.Enter();
    f.game->menuLock = {"stone_dungeon"};
    // Two messages are set, and the dungeon's refusal must show the first.
    f.game->lockMessages = {"점검 중입니다.", "판매 중지"};
    KeyDungeonPanel& mine = Mine();
    for (const char* button : {"EnterButton", "ClearButton"}) {
        // Cleared before each press, so the first button's toast cannot pass for the second's.
        f.ClearToast();
        DungeonFixture::Press(mine, button);
        EXPECT_EQ(f.Toast(), "점검 중입니다.") << button;
    }
    EXPECT_EQ(KeyDungeons::entries, 0);
    EXPECT_FALSE(DungeonClearManager::Instance()->ClearPanel->activeSelf());
    DungeonFixture::PressToggle(mine);
    EXPECT_TRUE(mine.FastToggle->isOn());
    // Progress 5 plus nine rows.
    EXPECT_EQ(Entry(0), 14);
}

TEST_F(KeyDungeonPanelTest, TheGuideRuleHoldsEvenWhenTheCoverIsBypassed) {
    record().gemData.stoneKey = 2;
    record().stoneDungeonIndex = 3;
    // One short of 13, the guide level at which the mine opens, while keys and progress would
    // allow both actions.
    record().tutorialLevel = 12;
    f.Enter();
    KeyDungeonPanel& mine = Mine();
    // The methods are called directly, past the buttons that the cover would hide, so the rule has
    // to be checked inside them too.
    mine.EnterDungeon();
    mine.ClearDungeon();
    EXPECT_EQ(KeyDungeons::entries, 0);
    EXPECT_EQ(f.Toast(), "가이드 미션 14 이상 달성 시 잠금 해제");
    EXPECT_FALSE(DungeonClearManager::Instance()->ClearPanel->activeSelf());
}

TEST_F(KeyDungeonPanelTest, FastStartPlaysNineRowsFurtherOnlyBeforeTheLastRow) {
    const int len = static_cast<int>(GameData::tables().dungeonStoneInfo.size());
    struct Case {
        int progress;
        bool savedOn;
        bool pressed;
        bool on;
        int entry;
        bool refused;
    };
    // Fast start must land before the last row, which is len - 1. From len - 11 it reaches len - 2
    // and is allowed; from len - 10 it would reach len - 1, so it is refused and the entry stays
    // at the progress.
    const Case cases[] = {
        {0, false, true, true, 9, false},
        {0, true, false, true, 9, false},            // a saved flag in range stays on
        {0, true, true, false, 0, false},            // pressed again: off
        {len - 11, false, true, true, len - 2, false},
        {len - 10, false, true, false, len - 10, true},
        {len - 10, true, false, false, len - 10, false},   // a saved flag out of range is cleared
        {len - 1, false, true, false, len - 1, true},
    };
    f.Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        record().stoneDungeonIndex = c.progress;
        record().fastDungeonSettings[0] = c.savedOn;
        // Opening the lobby is what applies the saved flag: it is kept or cleared here, before any
        // press.
        KeyDungeonPanel& mine = Mine();
        f.ClearToast();
        if (c.pressed) DungeonFixture::PressToggle(mine);
        EXPECT_EQ(mine.FastToggle->isOn(), c.on);
        // The record must agree with the toggle, also where the flag was cleared without a press.
        EXPECT_EQ(record().fastDungeonSettings[0], c.on);
        EXPECT_EQ(Entry(0), c.entry);
        EXPECT_EQ(f.Toast() == "최대 단계 이상으로 도전할 수 없습니다.", c.refused);
        // The level shown stays the next level; the next reward is the entry row's.
        EXPECT_EQ(mine.LevelText->text, std::to_string(GameData::tables().dungeonStoneInfo[c.progress].level));
        // At progress 0 with fast start on, the level is that of row 0 while the reward is that of
        // row 9.
        EXPECT_EQ(mine.NextRewardText1->text, GemsViewer::FormatN0(GameData::tables().dungeonStoneInfo[c.entry].goods_count));
    }
}

TEST_F(KeyDungeonPanelTest, EachLobbyShowsItsOwnRewardsAndTexts) {
    // Progress 4 in all the dungeons makes row 3 the current reward and row 4 the next, so one
    // loop can check each lobby.
    record().stoneDungeonIndex = record().skillDungeonIndex = record().summonDungeonIndex = 4;
    record().worldBossIndex = record().goldDungeonIndex = record().auraDungeonIndex = record().hextechDungeonIndex = 4;
    f.Enter();
    for (const KeyDungeon& d : KeyDungeons::All()) {
        SCOPED_TRACE(d.panel);
        KeyDungeonPanel& lobby = f.OpenLobby(d.panel);
        EXPECT_EQ(lobby.MapEnum, d.map);
        EXPECT_EQ(lobby.TitleText->text, d.title);
        EXPECT_EQ(lobby.InfoText->text, d.infoText);
        const std::vector<KeyDungeons::Reward> now = KeyDungeons::RewardsOf(d.slot, 3);
        const std::vector<KeyDungeons::Reward> next = KeyDungeons::RewardsOf(d.slot, 4);
        // Fatal on purpose, as the first reward is read by index below.
        ASSERT_FALSE(now.empty());
        // Gold is shown in the short number form and the other goods as whole numbers, so the
        // expected text depends on the reward's code.
        auto text = [](const KeyDungeons::Reward& r) {
            return r.code == "gold" ? DataController::FormatNumberTwo(r.count, true) : GemsViewer::FormatN0(r.count);
        };
        EXPECT_EQ(lobby.NowRewardText1->text, text(now[0]));
        EXPECT_EQ(lobby.NextRewardText1->text, text(next[0]));
        // A second current reward is compared only for dungeons that give one.
        if (now.size() > 1) {
            EXPECT_EQ(lobby.NowRewardText2->text, text(now[1]));
        }
    }
}

TEST_F(KeyDungeonPanelTest, TheTreasureLobbyFollowsAPresetChangeAndTheSummonLobbyTheGrade) {
    record().goldDungeonIndex = 2;
    record().summonSkillIndex = 5;
    f.Enter();
    KeyDungeonPanel& gold = f.OpenLobby("GoldDungeonPanel");
    const int stage = GameData::tables().goldDungeonInfo[2].abilityIndex;
    // Changed while the lobby is open, so the new text can only come from the preset event raised
    // next.
    f.dc->goldCountRatio = 3;
    EventManager::Instance().ChangePreset();
    // The reward is 25000 times a monster's gold drop at the row's stage, tripled by the ratio.
    EXPECT_EQ(gold.NextRewardText1->text,
              DataController::FormatNumberTwo(DataController::GetMonsterDropGold(stage) * 25000 * 3, true));

    KeyDungeonPanel& summon = f.OpenLobby("SummonDungeonPanel");
    ASSERT_EQ(summon.Summons.size(), 14u);
    // One picture per grade: index 5 alone is shown and the other 13 are hidden.
    for (std::size_t g = 0; g < summon.Summons.size(); ++g) EXPECT_EQ(summon.Summons[g]->activeSelf(), g == 5);
}

TEST_F(KeyDungeonPanelTest, TheMapButtonSwitchesOnlyToTheFourKeyedMapsWithAKey) {
    f.Enter();
    auto& button = f.tw.Add<DungeonButton>("DungeonButton");
    button.MapEnum = Maps::GoldDungeon;
    // Keys are plentiful, so it is the map itself that this button does not serve.
    record().gemData.goldKey = 5;
    button.EnterDungeon();
    EXPECT_EQ(f.game->nowMap, Maps::NomalStage);
    button.MapEnum = Maps::SkillDungeon;
    button.EnterDungeon();
    // The skill map is served but its key is missing, so here a toast appears; one key later the
    // same call switches the map.
    EXPECT_EQ(f.Toast(), "열쇠가 부족합니다.");
    EXPECT_EQ(f.game->nowMap, Maps::NomalStage);
    record().gemData.skillKey = 1;
    button.EnterDungeon();
    EXPECT_EQ(f.game->nowMap, Maps::SkillDungeon);
}

TEST_F(KeyDungeonPanelTest, TheRepeatBoxFlipsTheSavedSetting) {
    f.Enter();
    f.OpenLobby("StoneDungeonPanel");
    engine::GameObject* box = DungeonFixture::Under(f.Menu(), "RepeatToggle");
    ASSERT_NE(box, nullptr);
    auto* image = DungeonFixture::Under(*box, "CheckBox")->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite, "CheckBox/off");
    // One press must change both the saved setting and the picture, which started as off.
    box->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(record().RepeatDungeonSetting);
    EXPECT_EQ(image->sprite, "CheckBox/on");
}

}  // namespace
