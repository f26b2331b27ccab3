/*
 * Drives the lobby pages of three towers through the game menu and checks what they show for the
 * record's floor, what entering does and how a refusal reads. The tests that need a certain floor
 * write its index into the record before the game is entered, then Open brings up the lobby picked
 * by its panel name. Expected texts are built from the same GameData rows the floor index points
 * at, so a change to the sheets does not break them. KeyDungeons::entries tells a real entry from
 * a refused one.
 */
#include "DungeonFixture.h"

#include "dungeons/TowerLobby.h"
#include "startup/NavManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Maps = EnumManager::Maps;

class TowerLobbyTest : public ::testing::Test {
protected:
    PlayerData& record() { return f.record(); }
    // The challenge tab opened on the page holding the lobby.
    TowerLobby& Open(const std::string& panel) {
        f.Menu().SetActive(true);
        TowerLobby* found = nullptr;
        for (TowerLobby* lobby : f.Menu().GetComponentsInChildren<TowerLobby>(true))
            if (panel == lobby->member.panel) found = lobby;
        // Throwing ends the test with the panel's name instead of letting a null pointer be
        // dereferenced below.
        if (!found) throw std::runtime_error("no tower lobby " + panel);
        // Lobbies with the Infinity layout sit on page 1 of the challenge tab, the others on page
        // 3.
        NavManager::Instance()->OpenPanel(found->member.layout == TowerLobby::Layout::Infinity ? "dungeon,1" : "dungeon,3");
        // Switching off and on gives the lobby a fresh activation even if OpenPanel left it active
        // already.
        found->gameObject().SetActive(false);
        found->gameObject().SetActive(true);
        return *found;
    }
    // Counts active cells, because a cell can stay in RewardItems while it is switched off.
    static int Shown(const TowerLobby& lobby) {
        int n = 0;
        for (DungeonRewardItem* cell : lobby.RewardItems) n += cell->gameObject().activeSelf() ? 1 : 0;
        return n;
    }

    DungeonFixture f;
};

TEST_F(TowerLobbyTest, AnOpenFloorIsShownWithItsPreviewAndEnteredWithoutAKey) {
    record().infinityTowerIndex = 4;
    record().tutorialLevel = 25;   // the guide mission "tower_play" is current
    f.Enter();
    TowerLobby& tower = Open("TowerDungeon");
    const TowerInfoObj& row = GameData::tables().towerInfo[4];
    // A copy, so that the later comparison would notice a change to the record.
    const GemData before = record().gemData;
    EXPECT_EQ(tower.EnterButtonText->text, "입장하기");
    EXPECT_EQ(tower.EnterButtonImage->sprite, "UI/Buttons/Btn_Purple");
    EXPECT_EQ(tower.TitleText->text, "무한의 탑 " + std::to_string(row.level) + "층");
    EXPECT_EQ(tower.TipText->text, row.desc2);
    EXPECT_EQ(tower.DefText->text, "권장 최대 돌파 스테이지 : " + std::to_string(row.abilityIndex));
    EXPECT_EQ(Shown(tower), static_cast<int>(row.goodsType.size()));
    EXPECT_EQ(tower.RewardItems[0]->CountText->text, GemsViewer::FormatN0(row.goods_count[0]));
    EXPECT_EQ(record().gemData.dia, before.dia);   // a preview credits nothing
    EXPECT_EQ(record().gemData.dice, before.dice);

    tower.EnterButton();
    EXPECT_EQ(f.game->nowMap, Maps::InfinityTower);
    EXPECT_EQ(KeyDungeons::entries, 1);
    EXPECT_EQ(record().tutorialCount, 1);
}

TEST_F(TowerLobbyTest, TheResearchBaseRecommendsTheMonstersDefenceAsPenetration) {
    record().infinityTowerIndex2 = 2;
    f.Enter();
    TowerLobby& base = Open("HextechTowerPanel");
    const HextechTowerInfoObj& row = GameData::tables().hextechTowerInfo[2];
    EXPECT_EQ(base.FloorText->text, std::to_string(row.level) + "단계");
    // The two values cross over: the penetration advised is the monster's defence, and the defence
    // advised is the monster's penetration, both for the row's abilityIndex.
    EXPECT_EQ(base.PenetText->text,
              "권장 관통력 : " + DataController::FormatNumberTwo(DataController::GetMonsterDef(row.abilityIndex), true));
    EXPECT_EQ(base.DefText->text,
              "권장 방어력 : " + DataController::FormatNumberTwo(DataController::GetMonsterPenet(row.abilityIndex), true));
    // This panel reads the same infinityTowerIndex2 and so the same row, but recommends a stage.
    TowerLobby& stage = Open("TowerDungeon2");
    EXPECT_EQ(stage.StageText->text, "권장 돌파 스테이지 : " + std::to_string(row.abilityIndex));
}

TEST_F(TowerLobbyTest, WithEveryFloorClearedTheLastFloorShowsAndEntryIsRefused) {
    // An index equal to the table's size is one past the last row, so the lobby has to fall back
    // to the last floor.
    record().infinityTowerIndex = static_cast<int>(GameData::tables().towerInfo.size());
    record().infinityTowerIndex2 = static_cast<int>(GameData::tables().hextechTowerInfo.size());
    f.Enter();
    struct Case {
        const char* panel;
        const char* toast;
        int lastLevel;
    };
    const Case cases[] = {
        {"TowerDungeon", "준비중 입니다.", GameData::tables().towerInfo.back().level},
        {"HextechTowerPanel", "마지막 단계 입니다.", GameData::tables().hextechTowerInfo.back().level},
        {"TowerDungeon2", "준비중 입니다.", GameData::tables().hextechTowerInfo.back().level},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        TowerLobby& lobby = Open(c.panel);
        EXPECT_EQ(lobby.EnterButtonImage->sprite, "UI/Buttons/Btn_Disable");
        EXPECT_EQ(lobby.EnterButtonText->text, "준비중");
        // Only the level number is looked for, so one check serves all three panels.
        EXPECT_NE(lobby.TitleText->text.find(std::to_string(c.lastLevel)), std::string::npos);
        f.ClearToast();
        lobby.EnterButton();
        EXPECT_EQ(f.Toast(), c.toast);
    }
    EXPECT_EQ(KeyDungeons::entries, 0);
}

TEST_F(TowerLobbyTest, AMenuLockRefusesTheTower) {
    f.Enter();
    f.game->menuLock = {"hextech_tower"};
    f.game->lockMessages = {"점검 중입니다."};
    TowerLobby& base = Open("TowerDungeon2");
    base.EnterButton();
    EXPECT_EQ(f.Toast(), "점검 중입니다.");
    EXPECT_EQ(KeyDungeons::entries, 0);
}

}  // namespace
