#pragma once
// A reward cell: shows a reward's icon and count and, through SetItemInfo, credits it.

#include "engine/Component.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

class DungeonRewardItem : public engine::Component {
public:
    // Shows `count` of `type` ("gold", "ruby", "dice", ...) and adds it to the player's currency.
    void SetItemInfo(const std::string& type, double count);
    // Shows only; credits nothing. An unknown key keeps the icon.
    void SetItemInfo2(const std::string& type, double count);

    engine::Image* ItemImage = nullptr;
    engine::Text* ItemCountText = nullptr;
};
