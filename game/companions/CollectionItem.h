#pragma once
// One cell of a collection list: picture, grade, level, copies with their bar, and the lock,
// worn and selection overlays, all from the ladder's entry of `index`.

#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class CollectionLadder;

class CollectionItem : public engine::Component {
public:
    void SetItemInfo(const std::string& grade, int itemIndex);
    void OnClickItem();                 // selects the cell's entry

    int index = 0;
    std::string equipGrade;
    CollectionLadder* ladder = nullptr;

    engine::Image* GradeImage = nullptr;
    engine::Image* GradeFrame = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Text* GradeText = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* CountText = nullptr;
    engine::Image* CountBar = nullptr;
    engine::GameObject* LockPanel = nullptr;
    engine::GameObject* UseMark = nullptr;
    engine::GameObject* SelectMark = nullptr;
    std::vector<engine::GameObject*> Stars;   // pets only
};

class AuraItem : public CollectionItem {};
class PetItem : public CollectionItem {};
