#pragma once
// The ticket-track cell of the summon levels: the next level bonus in the kind's tickets, locked
// until the summon level reaches it.

#include "engine/Component.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class GatchaRewardItem2 : public engine::Component {
public:
    void SetItemInfo(int typeIndex, int count, bool isLock);

    std::string typeString;

    engine::Image* IconImage = nullptr;
    engine::Text* CountText = nullptr;
    engine::GameObject* LockPanel = nullptr;
    engine::GameObject* RedDot = nullptr;
    engine::GameObject* Finger = nullptr;
};
