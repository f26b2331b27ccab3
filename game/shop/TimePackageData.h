#pragma once
// The owned time-limited offers, kept in the player record as JSON text (timePackageDataJson).

#include <string>
#include <vector>

struct OwnTimePackage {
    int index = 0;                // from the record's timePackageIndex
    std::string type;
    std::string name;
    std::string limitTime;        // "yyyy-MM-dd HH:mm:ss", server time
    bool isGetFreeRuby = false;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("index", s.index);
        v("type", s.type);
        v("name", s.name);
        v("limitTime", s.limitTime);
        v("isGetFreeRuby", s.isGetFreeRuby);
    }
};

struct TimePackageData {
    std::vector<OwnTimePackage> datas;

    template <class S, class V> static void Fields(S& s, V& v) { v("datas", s.datas); }
};
