#pragma once
// What an item's place in its ladder decides, the same for every kind: its picture, its stars
// and its grade name. Every cell that shows an item (the equipment screen, rewards, drops,
// the character's look) reads these.

#include <array>
#include <string>

struct EquipBand {
    // The type word of kinds 0-7, as pictures, sheets and item codes spell it.
    static constexpr std::array<const char*, 8> kTypeWords{"staff", "book", "hat", "glove", "robe", "ring", "necklace", "earring"};
    static std::string TypeWord(int kind) { return kind >= 0 && kind < 8 ? kTypeWords[static_cast<std::size_t>(kind)] : ""; }
    // Items 0-23 share six pictures, four each; from 24 on every item has its own.
    static int Icon(int index) { return index < 24 ? index / 4 : index - 18; }
    static int Stars(int index) { return index % 4 + 1; }
    // "일반" .. "지옥"; empty outside 0-43.
    static std::string Grade(int index);
    // "UI/Equip/<type>/<icon>".
    static std::string IconPath(const std::string& equipType, int index);
};
