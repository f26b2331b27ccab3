/*
 * Progress state of one offer track; Fields hands a visitor each member under its key, so changing
 * a key text breaks the match with records written under the old one.
 */
#pragma once
// Progress of one time-package offer track (the record holds 18).

#include <string>

struct TimePackageInfo {
    std::string type;
    double progress = 0;
    double goal = 0;
    int activateLevel = 0;
    int purchaseLevel = 0;
    int purchasePrice = 0;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("type", s.type);
        v("progress", s.progress);
        v("goal", s.goal);
        v("activateLevel", s.activateLevel);
        v("purchaseLevel", s.purchaseLevel);
        v("purchasePrice", s.purchasePrice);
    }
};
