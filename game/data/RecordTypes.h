#pragma once
// The small member records of the player record. Plain public fields in their stored order;
// Fields() lists them, in that order, for the upload form's writer and reader (RecordJson).

#include <string>
#include <vector>

// One entry of an item ladder (equipment, auras, pets): the first copy makes it owned for good;
// copies then come and go.
struct LadderEntry {
    int level = 0;
    bool isOwn = false;           // set by the first copy, never cleared
    bool isUse = false;           // worn
    int itemCount = 0;            // every copy held, the first included; may be 0 while owned
    int AdvencedUpLevel = 0;      // awakening steps taken, 0 to 6

    template <class S, class V> static void Fields(S& s, V& v) {
        v("level", s.level);
        v("isOwn", s.isOwn);
        v("isUse", s.isUse);
        v("itemCount", s.itemCount);
        v("AdvencedUpLevel", s.AdvencedUpLevel);
    }
};

// One entry of an equipment ladder.
struct EquipData : LadderEntry {};

// One active skill.
struct SkillData {
    bool isOwn = false;
    int level = 0;
    int transcendLevel = 0;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("isOwn", s.isOwn);
        v("level", s.level);
        v("transcendLevel", s.transcendLevel);
    }
};

// One random-ability line; an empty stat type is a line not drawn yet.
struct AbilityData {
    std::string statType;
    std::string grade = "일반";
    float abilityRate = 0;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("statType", s.statType);
        v("grade", s.grade);
        v("abilityRate", s.abilityRate);
    }
};

// One random-ability preset of 600 lines.
struct AbilityDataPreset {
    static constexpr int kLines = 600;
    std::vector<AbilityData> AbilityDatas = std::vector<AbilityData>(kLines);

    template <class S, class V> static void Fields(S& s, V& v) { v("AbilityDatas", s.AbilityDatas); }
};

// The eight level-stat levels of one preset.
struct LevelStat {
    int attackLevel = 0;
    int hpLevel = 0;
    int defLevel = 0;
    int penetLevel = 0;
    int hpRegenLevel = 0;
    int extraDmgLevel = 0;
    int bossDmgLevel = 0;
    int goldRatioLevel = 0;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("attackLevel", s.attackLevel);
        v("hpLevel", s.hpLevel);
        v("defLevel", s.defLevel);
        v("penetLevel", s.penetLevel);
        v("hpRegenLevel", s.hpRegenLevel);
        v("extraDmgLevel", s.extraDmgLevel);
        v("bossDmgLevel", s.bossDmgLevel);
        v("goldRatioLevel", s.goldRatioLevel);
    }
};

// One combined preset: which skill, level-stat and random-ability preset it uses.
struct PresetData {
    std::string name;
    int skillPresetIndex = 0;
    int statPresetIndex = 0;
    int abilityPresetIndex = 0;

    template <class S, class V> static void Fields(S& s, V& v) {
        v("name", s.name);
        v("skillPresetIndex", s.skillPresetIndex);
        v("statPresetIndex", s.statPresetIndex);
        v("abilityPresetIndex", s.abilityPresetIndex);
    }
};

