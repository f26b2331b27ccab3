#pragma once
// A reward cell of the dungeon results, the stage clear, the tower lobbies and the guide list:
// an icon and a count. SetItemInfo shows a reward and credits it, SetItemInfo2 only shows it,
// SetCostumeInfo shows a costume and grants it. None of them saves or raises an event: the
// caller does. Each returns false for what it cannot show (a code nobody knows, a costume no
// sheet row has): nothing is credited then and the caller leaves the cell hidden.

#include "engine/Component.h"

#include <string>

namespace engine {
class Image;
class Text;
}

class DungeonRewardItem : public engine::Component {
public:
    // The count with thousands separators ("gold" in Korean units). The cell's own codes are
    // credited as they are (reinforce and aura stones, gold) or cut toward zero first (the rest);
    // any other code the item vocabulary grants is credited through it and shows no icon.
    bool SetItemInfo(const std::string& type, double count);
    // The same look, also for the equipment tickets; credits nothing.
    bool SetItemInfo2(const std::string& type, double count);
    // The costume named so in the costume sheet: its picture, the count "1", owned from now on,
    // and the stats recomputed.
    bool SetCostumeInfo(const std::string& costumeName);

    engine::Image* ItemImage = nullptr;
    engine::Text* CountText = nullptr;

private:
    bool Show(const std::string& type, double count, bool credit);
};
