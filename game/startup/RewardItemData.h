#pragma once
// One entry of the shared reward list that the reward popup shows.

#include "core/EnumManager.h"

#include <string>

struct RewardItemData {
    EnumManager::RewardItem itemType = EnumManager::RewardItem::Gem;
    std::string gemType;             // item code of a Gem entry
    std::string equipType;           // equipment slot of an EquipItem entry
    int equipIndex = 0;              // ladder index of an equipment, aura or pet entry
    int skillIndex = 0;
    int transcendSkillLevel = 0;
    int relicIndex = 0;
    double count = 0;
};
