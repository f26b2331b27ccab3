#pragma once
// The item-track cell of the summon levels: the next level reward's item with its grade look and
// stars, locked until the summon level reaches it; unlocked it points the player at the claim.

#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class GatchaRewardItem : public engine::Component {
public:
    void SetItemInfo(int typeIndex, int equipIndex, bool isLock);

    std::string equipGrade;
    std::string typeString;

    engine::Image* GradeImage = nullptr;
    engine::Image* GradeFrame = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Text* GradeText = nullptr;
    std::vector<engine::GameObject*> Stars;
    engine::GameObject* LockPanel = nullptr;
    engine::GameObject* RedDot = nullptr;
    engine::GameObject* Finger = nullptr;
};
