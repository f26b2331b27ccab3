/*
 * Rebuilds the reward popup on each call: the old cells go back to the pool, every entry gets a
 * spawned cell filled by the setter for its kind, and the game is saved. RewardItems holds the
 * cells now on show, so the next call knows what to return.
 */
#include "startup/RewardManager.h"

#include "core/ObjectPoolManager.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "startup/RewardItem.h"

#include "engine/GameObject.h"

void RewardManager::SetRewardItem(const std::string& saveType, bool isGetItem) {
    for (auto* cell : RewardItems)
        if (cell) cell->PushItem();
    RewardItems.clear();

    if (RewardPopup) RewardPopup->SetActive(true);
    if (auto* sound = SoundManager::Instance()) sound->UISound(2, 1);

    using Kind = EnumManager::RewardItem;
    // A copy: a currency credit may run listeners that refill the shared list.
    const std::vector<RewardItemData> entries = RewardItemDatas;
    for (const RewardItemData& entry : entries) {
        auto* pools = ObjectPoolManager::Instance();
        engine::GameObject* object = pools ? pools->Spawn("RewardItem", Contents) : nullptr;
        RewardItem* cell = object ? object->GetComponent<RewardItem>() : nullptr;
        if (!cell) continue;
        // A reused cell may sit anywhere among its siblings; moving it last keeps the cells in
        // entry order.
        object->transform().SetAsLastSibling();
        RewardItems.push_back(cell);
        switch (entry.itemType) {
        case Kind::Gem: cell->SetGemItemInfo(entry.gemType, entry.count, isGetItem); break;
        case Kind::EquipItem: cell->SetEquipItemInfo(entry.equipType, entry.equipIndex, entry.count); break;
        case Kind::Skill: cell->SetSkillItemInfo(entry.skillIndex); break;
        case Kind::Relic: cell->SetRelicItemInfo(entry.relicIndex, entry.count); break;
        case Kind::AdvRelic: cell->SetAdvRelicItemInfo(entry.relicIndex, entry.count); break;
        case Kind::HextechRelic: cell->SetHextechRelicItemInfo(entry.relicIndex, entry.count); break;
        case Kind::TranscendSkill: cell->SetTranscendSkillItemInfo(entry.skillIndex, entry.transcendSkillLevel); break;
        case Kind::AuraItem: cell->SetAuraItemInfo(entry.equipIndex, entry.count); break;
        case Kind::PetItem: cell->SetPetItemInfo(entry.equipIndex, entry.count); break;
        }
    }

    // Currency credits happen inside the cells' setters, so the save has to follow the loop to
    // include them. The tag "offline_reward" skips the save here.
    if (saveType != "offline_reward")
        if (auto* clock = TimeManager::Instance()) clock->Save(saveType, true);
}

void RewardManager::CloseButton() {
    // The cells stay out of the pool until the next SetRewardItem.
    if (RewardPopup) RewardPopup->SetActive(false);
}
