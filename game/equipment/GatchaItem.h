#pragma once
// One result cell of the summon window: the item's grade look, picture, stars, and how many were
// drawn (shown when above 0). Better items arrive with a later flash.

#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

class GatchaItem : public engine::Component {
public:
    void SetItemInfo(const std::string& itemType, const std::string& grade, int itemIndex, int itemCount);
    // The flash state of an item: none from 36 on.
    static std::string FlashState(int itemIndex);

    engine::Animator* Ani = nullptr;
    engine::Image* GradeImage = nullptr;
    engine::Image* GradeFrame = nullptr;
    engine::Image* IconImage = nullptr;
    engine::Text* GradeText = nullptr;
    engine::Text* CountText = nullptr;
    std::vector<engine::GameObject*> Stars;
};
