#pragma once
// Records of the collectible sheets: equipment, pets, auras, their total-level bonus tiers,
// relics, costumes and skins. Rows are addressed by position: row i describes entry i of the
// player record's list of that kind.

#include "core/sheets/SheetFields.h"

#include <string>
#include <vector>

// One equipment item; the table holds all eight kinds, split by `equipType` at start-up.
// `ownStat2` "-" means the item has no second owned effect.
struct EquipInfoObj {
    int index = 0;
    std::string equipType;
    std::string equipGrade;
    std::string equipName;
    std::string ownStat;
    std::string ownStatInfo;
    float ownValue = 0;
    float ownAddValue = 0;
    std::string ownStat2;
    std::string ownStatInfo2;
    float ownValue2 = 0;
    float ownAddValue2 = 0;
    std::string useStat;
    std::string useStatInfo;
    float useValue = 0;
    float useAddValue = 0;
    int limitLv = 0;
    int upgradeCost = 0;
    int upgradeAddCost = 0;
    int materialCount = 0;
    float stoneCount = 0;
    int etherCount = 0;
    std::vector<int> advenceUpCount;
    std::vector<int> advenceUp;
    std::vector<int> advUpLevel;
};
SHEET_FIELDS(EquipInfoObj, index, equipType, equipGrade, equipName, ownStat, ownStatInfo, ownValue, ownAddValue,
             ownStat2, ownStatInfo2, ownValue2, ownAddValue2, useStat, useStatInfo, useValue, useAddValue, limitLv,
             upgradeCost, upgradeAddCost, materialCount, stoneCount, etherCount, advenceUpCount, advenceUp,
             advUpLevel)

struct PetInfoObj {
    int index = 0;
    std::string equipGrade;
    std::string equipName;
    std::string ownStat;
    std::string ownStatInfo;
    float ownValue = 0;
    float ownAddValue = 0;
    std::string ownStat2;
    std::string ownStatInfo2;
    float ownValue2 = 0;
    float ownAddValue2 = 0;
    std::string useStat;
    std::string useStatInfo;
    float useValue = 0;
    float useAddValue = 0;
    int limitLv = 0;
    int upgradeCost = 0;
    int materialCount = 0;
    double petStoneCount = 0;     // pet stones per decomposed copy; 0 = not decomposable
    std::vector<int> advUpLevel;
};
SHEET_FIELDS(PetInfoObj, index, equipGrade, equipName, ownStat, ownStatInfo, ownValue, ownAddValue, ownStat2,
             ownStatInfo2, ownValue2, ownAddValue2, useStat, useStatInfo, useValue, useAddValue, limitLv,
             upgradeCost, materialCount, petStoneCount, advUpLevel)

struct AuraInfoObj {
    int index = 0;
    std::string equipGrade;
    std::string equipName;
    std::string ownStat;
    std::string ownStatInfo;
    float ownValue = 0;
    float ownAddValue = 0;
    std::string ownStat2;
    std::string ownStatInfo2;
    float ownValue2 = 0;
    float ownAddValue2 = 0;
    std::string useStat;
    std::string useStatInfo;
    float useValue = 0;
    float useAddValue = 0;
    int limitLv = 0;
    int upgradeCost = 0;
    int materialCount = 0;
    double auraStoneCount = 0;    // aura stones per decomposed copy; 0 = not decomposable
    std::vector<int> advUpLevel;
};
SHEET_FIELDS(AuraInfoObj, index, equipGrade, equipName, ownStat, ownStatInfo, ownValue, ownAddValue, ownStat2,
             ownStatInfo2, ownValue2, ownAddValue2, useStat, useStatInfo, useValue, useAddValue, limitLv,
             upgradeCost, materialCount, auraStoneCount, advUpLevel)

// Total-level bonus tiers: the bonus in force is `abilityValue` of row m, m = the number of rows
// whose `sumLv` the total level has reached. Row 0 is the neutral start.
struct EquipReinforceInfoObj {          // staff
    int index = 0;
    int sumLv = 0;
    float abilityValue = 0;
};
SHEET_FIELDS(EquipReinforceInfoObj, index, sumLv, abilityValue)

struct NomalEquipReinforceInfoObj {     // hat, glove, robe
    int index = 0;
    int sumLv = 0;
    float abilityValue = 0;
};
SHEET_FIELDS(NomalEquipReinforceInfoObj, index, sumLv, abilityValue)

struct CriEquipReinforceInfoObj {       // book, ring, necklace, earring
    int index = 0;
    int sumLv = 0;
    float abilityValue = 0;
};
SHEET_FIELDS(CriEquipReinforceInfoObj, index, sumLv, abilityValue)

struct PetReinforceInfoObj {
    int index = 0;
    int sumLv = 0;
    float abilityValue = 0;
};
SHEET_FIELDS(PetReinforceInfoObj, index, sumLv, abilityValue)

struct AuraReinforceInfoObj {
    int index = 0;
    int sumLv = 0;
    float abilityValue = 0;
};
SHEET_FIELDS(AuraReinforceInfoObj, index, sumLv, abilityValue)

struct NomalRelicInfoObj {
    int index = 0;
    std::string title;
    std::string info;
    float growthValueRate = 0;
    int maxCount = 0;
};
SHEET_FIELDS(NomalRelicInfoObj, index, title, info, growthValueRate, maxCount)

struct AdvRelicInfoObj {
    int index = 0;
    std::string title;
    std::string info;
    float growthValueRate = 0;
    int maxLevel = 0;
};
SHEET_FIELDS(AdvRelicInfoObj, index, title, info, growthValueRate, maxLevel)

struct HextechRelicInfoObj {
    int index = 0;
    std::string title;
    std::string info;
    float growthValueRate = 0;
    int maxLevel = 0;
    int _150 = 15000;             // kept when the sheet gives no value; not read
};
SHEET_FIELDS(HextechRelicInfoObj, index, title, info, growthValueRate, maxLevel, _150)

// One level of a relic collection: `max_value` = relic experience needed for it.
struct AdvRelicReinforceInfoObj {
    int level = 0;
    int max_value = 0;
};
SHEET_FIELDS(AdvRelicReinforceInfoObj, level, max_value)

struct HextechRelicReinforceInfoObj {
    int level = 0;
    int max_value = 0;
};
SHEET_FIELDS(HextechRelicReinforceInfoObj, level, max_value)

// Costumes and skins. `name` is the code matched against item rows and skins; `addValue` is the
// growth factor of the unique ability: (addValue ^ level - 1) x 100 percent.
struct CostumeInfoObj {
    int index = 0;
    int getLevel = 0;
    std::string name;
    float ownGoldValue = 0;
    float ownAtkValue = 0;
    std::string name_kr;
    std::string stat_type;
    float useValue = 0;
    float addValue = 0;
    int upgradeCost = 0;
    int max_level = 0;
};
SHEET_FIELDS(CostumeInfoObj, index, getLevel, name, ownGoldValue, ownAtkValue, name_kr, stat_type, useValue,
             addValue, upgradeCost, max_level)

struct SkinInfoObj {
    int index = 0;
    std::string name;
    float ownGoldValue = 0;
    float ownAtkValue = 0;
    std::string name_kr;
    std::string stat_type;
    float useValue = 0;
    float addValue = 0;
    int upgradeCost = 0;
    int max_level = 0;
};
SHEET_FIELDS(SkinInfoObj, index, name, ownGoldValue, ownAtkValue, name_kr, stat_type, useValue, addValue,
             upgradeCost, max_level)

struct EventSkinInfoObj {
    int index = 0;
    std::string name;
    float ownGoldValue = 0;
    float ownAtkValue = 0;
    std::string name_kr;
    std::string stat_type;
    float useValue = 0;
    float addValue = 0;
    int upgradeCost = 0;
    int max_level = 0;
};
SHEET_FIELDS(EventSkinInfoObj, index, name, ownGoldValue, ownAtkValue, name_kr, stat_type, useValue, addValue,
             upgradeCost, max_level)

struct OldCostumeInfoObj {
    int index = 0;
    std::string name;
    float ownGoldValue = 0;
    float ownAtkValue = 0;
    std::string name_kr;
    std::string stat_type;
    float useValue = 0;
    float addValue = 0;
    int upgradeCost = 0;
    int max_level = 0;
};
SHEET_FIELDS(OldCostumeInfoObj, index, name, ownGoldValue, ownAtkValue, name_kr, stat_type, useValue, addValue,
             upgradeCost, max_level)
