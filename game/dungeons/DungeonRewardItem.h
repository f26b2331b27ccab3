#pragma once
// A reward cell of the dungeon screens: a currency icon and its count.

#include "engine/Component.h"

#include <string>

namespace engine {
class Image;
class Text;
}

class DungeonRewardItem : public engine::Component {
public:
    // Shows the count with thousands separators and the currency's icon; credits nothing.
    // A key without an icon leaves the icon as it was.
    void SetItemInfo2(const std::string& type, double count);

    engine::Image* ItemImage = nullptr;
    engine::Text* CountText = nullptr;
};
