/*
 * Shows the player's next tower floor with its recommended strength and rewards, and lets the
 * player enter it. The fixed member row chooses the layout, the map and the sheet, so one class
 * serves the three lobbies. OnEnable reads the progress index, picks the row to show and fills
 * whichever widgets the layout uses. EnterButton later checks the progress again against the row
 * count stored by OnEnable.
 */
#include "dungeons/TowerLobby.h"

#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonRewardItem.h"
#include "dungeons/KeyDungeons.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace {

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// What a lobby shows of a floor, from either tower sheet.
struct FloorRow {
    int level = 0;
    int abilityIndex = 0;
    std::string tip;
    std::vector<std::string> goodsType;
    std::vector<int> goods_count;
};

// Copies a row of either sheet into one shape so that OnEnable needs no second path. A row the
// sheet lacks leaves zeros and empty lists, and the research sheet supplies no tip.
FloorRow FloorOf(bool research, int row) {
    FloorRow f;
    const GameData::Tables& t = GameData::tables();
    if (research) {
        if (const HextechTowerInfoObj* r = KeyDungeons::RowOf(t.hextechTowerInfo, row))
            f = {r->level, r->abilityIndex, {}, r->goodsType, r->goods_count};
    } else if (const TowerInfoObj* r = KeyDungeons::RowOf(t.towerInfo, row)) {
        f = {r->level, r->abilityIndex, r->desc2, r->goodsType, r->goods_count};
    }
    return f;
}

constexpr const char* kInfo = "제한시간 내에 탑에 있는 몬스터를 모두 처치하세요!";

}  // namespace

const std::vector<TowerLobby::Member>& TowerLobby::Members() {
    using Maps = EnumManager::Maps;
    // Each lobby keeps a reference to its member row, not a copy, so the table is static and must
    // not change after it is built.
    static const std::vector<Member> members{
        {"TowerDungeon", Layout::Infinity, Maps::InfinityTower, "tower_dungeon", "준비중 입니다."},
        {"HextechTowerPanel", Layout::Research, Maps::HextechTower, "hextech_tower", "마지막 단계 입니다."},
        {"TowerDungeon2", Layout::ResearchStage, Maps::HextechTower, "hextech_tower", "준비중 입니다."},
    };
    return members;
}

// Both research layouts use the same index, so progress made through one shows in the other. The
// result is a reference into the player data, not a copy.
int& TowerLobby::FloorIndex() const {
    PlayerData& pd = DataController::playerData();
    return member.layout == Layout::Infinity ? pd.infinityTowerIndex : pd.infinityTowerIndex2;
}

void TowerLobby::OnEnable() {
    const bool research = member.layout != Layout::Infinity;
    const GameData::Tables& t = GameData::tables();
    maxIndex = static_cast<int>(research ? t.hextechTowerInfo.size() : t.towerInfo.size());
    const int f = FloorIndex();
    const bool open = f < maxIndex;
    if (EnterButtonImage) EnterButtonImage->SetSprite(open ? "UI/Buttons/Btn_Purple" : "UI/Buttons/Btn_Disable");
    SetText(EnterButtonText, open ? "입장하기" : "준비중");
    // With 100 rows, progress 12 shows row 12 and progress 100 shows the last row, 99, behind a
    // disabled button. An empty sheet gives -1, which FloorOf answers with a blank row.
    towerInfo = open ? std::max(f, 0) : maxIndex - 1;
    const FloorRow row = FloorOf(research, towerInfo);
    const std::string level = std::to_string(row.level);
    switch (member.layout) {
        case Layout::Infinity:
            SetText(FloorText, level + "층");
            SetText(TitleText, "무한의 탑 " + level + "층");
            SetText(InfoText, kInfo);
            SetText(TipText, row.tip);
            SetText(DefText, "권장 최대 돌파 스테이지 : " + std::to_string(row.abilityIndex));
            break;
        case Layout::Research:
            SetText(FloorText, level + "단계");
            SetText(TitleText, "연구기지 " + level + "단계");
            SetText(InfoText, kInfo);
            // The monsters' defence is what the player's penetration must match, and the reverse.
            SetText(PenetText, "권장 관통력 : " + DataController::FormatNumberTwo(DataController::GetMonsterDef(row.abilityIndex), true));
            SetText(DefText, "권장 방어력 : " + DataController::FormatNumberTwo(DataController::GetMonsterPenet(row.abilityIndex), true));
            break;
        case Layout::ResearchStage:
            SetText(TitleText, "연구기지 " + level + "단계");
            SetText(StageText, "권장 돌파 스테이지 : " + std::to_string(row.abilityIndex));
            break;
    }
    // Cells still active from an earlier opening are hidden first, as the new floor may have fewer
    // rewards.
    for (DungeonRewardItem* cell : RewardItems)
        if (cell) cell->gameObject().SetActive(false);
    // Stops at the shortest of the three lists, so uneven sheet columns or too few cells are not
    // read past their end. A cell stays hidden when SetItemInfo2 returns false.
    for (std::size_t i = 0; i < row.goodsType.size() && i < row.goods_count.size() && i < RewardItems.size(); ++i)
        if (RewardItems[i] && RewardItems[i]->SetItemInfo2(row.goodsType[i], row.goods_count[i]))
            RewardItems[i]->gameObject().SetActive(true);
}

// The menu lock is checked first, so a locked tower shows its lock message and not the last-floor
// one. Only an entry that passes both checks switches the map, and only the infinity tower counts
// towards the guide.
void TowerLobby::EnterButton() {
    if (KeyDungeons::MenuLocked(member.lockKey)) return;
    if (FloorIndex() >= maxIndex) {
        NotificationManager::Toast(member.lastFloorToast);
        return;
    }
    KeyDungeons::EnterMap(member.map);
    if (member.layout == Layout::Infinity)
        if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("tower_play", 1);
}
