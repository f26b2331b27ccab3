#pragma once
// One aura entry of the player record (same fields as an equipment entry).

struct AuraData {
    int level = 0;
    bool isOwn = false;
    bool isUse = false;           // worn
    int itemCount = 0;            // spare copies
    int AdvencedUpLevel = 0;      // awakening step

    template <class S, class V> static void Fields(S& s, V& v) {
        v("level", s.level);
        v("isOwn", s.isOwn);
        v("isUse", s.isUse);
        v("itemCount", s.itemCount);
        v("AdvencedUpLevel", s.AdvencedUpLevel);
    }
};
