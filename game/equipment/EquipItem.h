#pragma once
// One cell of the equipment grid: its look is fixed by the item's place in the ladder
// (SetItemInfo); its counts and marks follow the player's entry (EquipManager::SetEquipListData).

#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class EquipItem : public engine::Component {
public:
    void SetItemInfo(const std::string& itemType, const std::string& grade, int itemIndex);
    void OnClickItem();
    // Lights index % 4 + 1 of the stars.
    static void LightStars(const std::vector<engine::GameObject*>& stars, int itemIndex);

    int index = 0;
    std::string equipType;
    std::string equipGrade;

    engine::Image* GradeImage = nullptr;
    engine::Image* GradeFrame = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Text* GradeText = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* CountText = nullptr;
    engine::Image* CountBar = nullptr;
    engine::GameObject* UseMark = nullptr;
    engine::GameObject* LockPanel = nullptr;
    engine::GameObject* SelectMark = nullptr;
    std::vector<engine::GameObject*> Stars;
};
