/*
 * Describes the pet ladder to the shared CollectionLadder and adds the two wear actions of the pet
 * screen. Being worn has two sides here: the worn marks and the first selection come from the
 * battle slots in equipPets2, while the wear button goes through MarkUse and leaves those slots
 * alone.
 */
#include "companions/PetManager.h"

#include "companions/LadderRows.h"
#include "core/sheets/CollectibleSheets.h"
#include "data/DataController.h"
#include "equipment/EquipWidgets.h"

#include <algorithm>

namespace {
// Empty slots hold -1, so `i` has to be a real pet index; -1 would match an empty slot.
bool InSlots(const PlayerData& pd, int i) {
    return std::find(pd.equipPets2.begin(), pd.equipPets2.end(), i) != pd.equipPets2.end();
}
}  // namespace

const LadderSpec PetManager::kSpec{
    .entry = [](PlayerData& pd, int i) { return EntryOf(pd.PetDatas, i); },
    .sumLevel = &PlayerData::petSumLevel,
    .stones = &GemData::petStone,
    .spentTrack = nullptr,
    .gem = EnumManager::Gems::PetStone,
    .stoneCode = "petStone",
    .rewardKind = EnumManager::RewardItem::PetItem,
    .rows = [](const GameData::Tables& t) { return LadderRows(t.petInfo, &PetInfoObj::petStoneCount); },
    .tiers = [](const GameData::Tables& t) { return EquipWidgets::Tiers(t.petReinforceInfo); },
    .lockReinforce = "pet_reinforce",
    .lockCompose = "pet_compose",
    .lockDecompose = "pet_decompose",
    .saveReinforce = "pet_reinforce",
    .saveCompose = "pet_compose",
    .saveComposeAll = "pet_compose_all",
    .saveDecompose = "pet_decompose",
    .saveDecomposeAll = "pet_decompose_all",
    .guideReinforce = "reinforce_pet",
    .guideWear = "equip_pet",
    .stonesShort = "펫스톤이 부족합니다.",
    .lastCompose = "마지막 펫은 합성할 수 없습니다.",
    .composeNone = "합성 할 펫의 개수를 선택해주세요",
    .composeAllNone = "합성할 수 있는 펫이 없습니다.",
    .decomposeNone = "분해 할 펫의 개수를 선택해주세요",
    .decomposeAllNone = "분해할 수 있는 펫이 없습니다.",
    .decomposeLowBelow = 16,
    .decomposeLow = "전설 등급 이상부터 펫을 분해할 수 있습니다.",
    .decomposeSoul = "영혼 등급 펫은 분해할 수 없습니다.",
    .awakeningCopy = "현재 등급 펫 1개",
    .stoneName = "펫스톤",
    .noun = "펫",
    .notOwned = "보유하지 않은 펫입니다.",
    .icon = [](int i) { return "UI/Pet/" + std::to_string(PetManager::Picture(i)); },
    .stars = true,
    .wornCell = InSlots,
    .wornDetail = InSlots,
    .firstSelection =
        [](const PlayerData& pd) {
            // Starting at 0 lets empty slots lose: {-1, 5, 17, -1} selects pet 17, and four empty
            // slots select pet 0.
            int highest = 0;
            for (int p : pd.equipPets2) highest = std::max(highest, p);
            return highest;
        },
};

void PetManager::OnClickWearButton() {
    if (!SelectedOwned()) return;
    MarkUse(selectIndex);
    AfterWear();
}

void PetManager::OpenWearPanel() {
    // Activating the panel runs its OnEnable, which reads selectPetIndex, so the selection has to
    // be set before this.
    if (SelectedOwned() && WearPanel) WearPanel->SetActive(true);
}
