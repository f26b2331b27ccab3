#pragma once
// What an item's place in its ladder decides, the same for every kind: its picture, its stars
// and its grade name. Every cell that shows an item (the equipment screen, rewards, drops,
// the character's look) reads these.

#include <string>

struct EquipBand {
    // Items 0-23 share six pictures, four each; from 24 on every item has its own.
    static int Icon(int index) { return index < 24 ? index / 4 : index - 18; }
    static int Stars(int index) { return index % 4 + 1; }
    // "일반" .. "지옥"; empty outside 0-43.
    static std::string Grade(int index);
    // "UI/Equip/<type>/<icon>".
    static std::string IconPath(const std::string& equipType, int index);
};
