#pragma once
// The shared reward popup. A feature empties RewardItemDatas, adds its entries and calls
// SetRewardItem in one step; the popup shows a cell per entry, credits the currency entries
// and saves with the caller's tag. Other kinds are shown only: the caller has credited them.

#include "core/Singleton.h"
#include "startup/RewardItemData.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class RewardItem;

class RewardManager : public Singleton<RewardManager> {
public:
    void SetRewardItem(const std::string& saveType, bool isGetItem);
    void CloseButton();

    engine::GameObject* RewardPopup = nullptr;
    engine::GameObject* Contents = nullptr;
    std::vector<RewardItemData> RewardItemDatas;
    std::vector<RewardItem*> RewardItems;
};
