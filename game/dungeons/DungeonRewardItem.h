#pragma once
// A reward cell of the dungeon screens and the stage clear: a currency icon and its count.

#include "engine/Component.h"

#include <string>

namespace engine {
class Image;
class Text;
}

class DungeonRewardItem : public engine::Component {
public:
    // Shows `count` of `type` ("gold" in Korean units, others with thousands separators) with its
    // icon, and adds it to the player's currency at once (gold as a big number, ruby and dice
    // as whole numbers).
    void SetItemInfo(const std::string& type, double count);
    // Shows the count with thousands separators and the currency's icon; credits nothing.
    // A key without an icon leaves the icon as it was.
    void SetItemInfo2(const std::string& type, double count);

    engine::Image* ItemImage = nullptr;
    engine::Text* CountText = nullptr;

private:
    void SetIcon(const std::string& type);
};
