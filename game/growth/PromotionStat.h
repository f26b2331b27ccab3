/*
 * Holds the promotion levels as plain integers, with one visitor function that pairs each with its
 * text key.
 */
#pragma once
// The six promotion stat levels kept in the player record.

struct PromotionStat {
    int attackLevel = 0;
    int hpLevel = 0;
    int basicDmgLevel = 0;
    int skillDmgLevel = 0;
    int extraDmgLevel = 0;
    int bossDmgLevel = 0;

    // S is deduced, so a const record works as well.
    template <class S, class V> static void Fields(S& s, V& v) {
        v("attackLevel", s.attackLevel);
        v("hpLevel", s.hpLevel);
        v("basicDmgLevel", s.basicDmgLevel);
        v("skillDmgLevel", s.skillDmgLevel);
        v("extraDmgLevel", s.extraDmgLevel);
        v("bossDmgLevel", s.bossDmgLevel);
    }
};
