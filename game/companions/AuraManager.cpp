/*
 * Supplies the aura side of the collection ladder: a spec with the record fields, sheet rows, keys
 * and texts, and the actions that wear an aura. Both wear buttons go through Wear, which changes
 * the record, and then AfterWear, which redraws from it. That order matters because the redraw
 * reads the worn state back.
 */
#include "companions/AuraManager.h"

#include "companions/LadderRows.h"
#include "core/sheets/CollectibleSheets.h"
#include "data/DataController.h"
#include "equipment/EquipWidgets.h"

// Member pointers name the aura fields of the record, so the shared code can read and charge them
// without knowing about auras. With `stars` false, the ladder keeps its star marks dark.
const LadderSpec AuraManager::kSpec{
    .entry = [](PlayerData& pd, int i) { return EntryOf(pd.AuraDatas, i); },
    .sumLevel = &PlayerData::auraSumLevel,
    .stones = &GemData::auraStone,
    .spentTrack = &PlayerData::auraStoneTimePackData,
    .gem = EnumManager::Gems::AuraStone,
    .stoneCode = "auraStone",
    .rewardKind = EnumManager::RewardItem::AuraItem,
    .rows = [](const GameData::Tables& t) { return LadderRows(t.auraInfo, &AuraInfoObj::auraStoneCount); },
    .tiers = [](const GameData::Tables& t) { return EquipWidgets::Tiers(t.auraReinforceInfo); },
    .lockReinforce = "aura_reinforce",
    .lockCompose = "aura_compose",
    .lockDecompose = "aura_decompose",
    .saveReinforce = "aura_reinforce",
    .saveCompose = "aura_compose",
    .saveComposeAll = "aura_compose_all",
    .saveDecompose = "aura_decompose",
    .saveDecomposeAll = "aura_decompose_all",
    .guideReinforce = "reinforce_aura",
    .guideWear = "equip_aura",
    .stonesShort = "오라스톤이 부족합니다.",
    .lastCompose = "마지막 오라는 합성할 수 없습니다.",
    .composeNone = "합성 할 오라의 개수를 선택해주세요",
    .composeAllNone = "합성할 수 있는 오라가 없습니다.",
    .decomposeNone = "분해 할 오라의 개수를 선택해주세요",
    .decomposeAllNone = "분해할 수 있는 오라가 없습니다.",
    .decomposeLowBelow = 24,
    .decomposeLow = "신화 등급 이상부터 오라를 분해할 수 있습니다.",
    .decomposeSoul = "영혼 등급 오라는 분해할 수 없습니다.",
    .awakeningCopy = "현재 등급 오라 1개",
    .stoneName = "오라스톤",
    .noun = "오라",
    .notOwned = "보유하지 않은 오라입니다.",
    .icon = [](int i) { return "UI/Aura/" + std::to_string(i); },
    .stars = false,
    .wornCell = [](const PlayerData& pd, int i) {
        // The cell reads the entry's own flag while the detail compares equipAuraIndex, so the two
        // marks agree only if both are updated together.
        return i >= 0 && i < static_cast<int>(pd.AuraDatas.size()) && pd.AuraDatas[static_cast<std::size_t>(i)].isUse;
    },
    .wornDetail = [](const PlayerData& pd, int i) { return pd.equipAuraIndex == i; },
    .firstSelection = [](const PlayerData& pd) { return pd.equipAuraIndex; },
};

// Writes both forms of the worn state, the flag on the entries and the index in the record.
void AuraManager::Wear(int index) {
    MarkUse(index);
    DataController::playerData().equipAuraIndex = index;
}

void AuraManager::OnClickWearButton() {
    if (!SelectedOwned()) return;
    Wear(selectIndex);
    AfterWear();
}

// Picks the owned aura with the highest index: owning 0, 3 and 7 wears 7. The scan runs upward
// without stopping, so the last owned entry wins.
void AuraManager::OnClickAutoWear() {
    int highest = -1;
    for (int i = 0; i < kEntries; ++i)
        if (const LadderEntry* data = Entry(i); data && data->isOwn) highest = i;
    if (highest < 0) {
        EquipWidgets::Toast("보유중인 오라가 없습니다.");
        return;
    }
    Wear(highest);
    ScrollToItem(highest);
    // Setting the field is enough, since AfterWear selects selectIndex again and redraws the
    // detail.
    selectIndex = highest;
    AfterWear();
}
