#pragma once
// How hard an active skill hits, worked out by its effect at the moment it strikes (single
// precision, from the record and the sheets as they stand then):
//   Base(i)  = (useValue + addValue x skill level) x ownAddValue2 ^ level of the skill's pet
//   Per(i)   = Base(i) x the transcend factor of the skill's transcend level
// Target factors (an orb on a boss, a missile explosion) are the effect's own.

#include <array>

class SkillDamage {
public:
    static constexpr int kSkills = 14;

    // The skill's transcend level, read as 0 below 0 and as 3 above 3.
    static int TranscendLevel(int skillIndex);
    // The pet whose level scales skill i: 12 + i up to skill 6, 13 + i from skill 7.
    static int PetIndex(int skillIndex) { return skillIndex <= 6 ? 12 + skillIndex : 13 + skillIndex; }
    // The multiplier of skill i at transcend level t (0..3).
    static float TranscendFactor(int skillIndex, int t);
    // The hit sound of skill i's hits.
    static int HitSound(int skillIndex);
    // The hit index of skill i's hits: 100 + i.
    static int HitIndex(int skillIndex) { return 100 + skillIndex; }

    static float Base(int skillIndex);      // 0 for a skill without its sheet row
    static float Per(int skillIndex);
};
