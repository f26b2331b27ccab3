#pragma once
// The record types of the hextech stages kept in the player record.

#include <string>
#include <vector>

// One hextech slot; an empty stat type is a slot not drawn yet.
struct RandHextechAbility {
    int index = 0;                // row of the hextechAbility sheet (0 to 6)
    std::string statType;
    int gradeIndex = 0;           // 0 to 4, into the row's statValues
    bool isLock = false;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("index", s.index);
        v("statType", s.statType);
        v("gradeIndex", s.gradeIndex);
        v("isLock", s.isLock);
    }
};

// One hextech stage of four slots.
struct HextechData {
    static constexpr int kSlots = 4;
    std::vector<RandHextechAbility> ability = std::vector<RandHextechAbility>(kSlots);

    template <class S, class V> static void Fields(S& s, V& v) { v("ability", s.ability); }
};
