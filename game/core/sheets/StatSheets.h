#pragma once
// Records of the stat, growth and skill sheets. Plain values filled by the sheet loader and
// never changed afterwards; a field's name is also its member name in the sheet text.

#include "core/sheets/SheetFields.h"

#include <string>
#include <vector>

// Base values of the character, by `statType` ("atk", "hp", ..., "promotionRate").
struct StartStatObj {
    std::string statType;
    std::string statName;
    float startValue = 0;
};
SHEET_FIELDS(StartStatObj, statType, statName, startValue)

// A gold-paid stat. The misspelt `growrhPriceRate` is the sheet's member name.
struct StatInfoObj {
    int id = 0;
    std::string statType;
    std::string statName;
    int startValue = 0;
    float growthValueRate = 0;
    float growthValueRate2 = 0;
    int startPrice = 0;
    float growrhPriceRate = 0;
    int maxlv = 0;
    std::string imagePath;
};
SHEET_FIELDS(StatInfoObj, id, statType, statName, startValue, growthValueRate, growthValueRate2, startPrice,
             growrhPriceRate, maxlv, imagePath)

// An advanced gold stat, priced in 40 level tiers (77 fields).
struct AdvStatInfoObj {
    int index = 0;
    std::string statType;
    std::string statName;
    float startValue = 0;
    float growthValueRate = 0;
    double startPrice = 0;    float growthPriceRate = 0;    int maxlv = 0;
    double startPrice2 = 0;   float growthPriceRate2 = 0;   int maxlv2 = 0;
    double startPrice3 = 0;   float growthPriceRate3 = 0;   int maxlv3 = 0;
    double startPrice4 = 0;   float growthPriceRate4 = 0;   int maxlv4 = 0;
    double startPrice5 = 0;   float growthPriceRate5 = 0;   int maxlv5 = 0;
    double startPrice6 = 0;   float growthPriceRate6 = 0;   int maxlv6 = 0;
    double startPrice7 = 0;   float growthPriceRate7 = 0;   int maxlv7 = 0;
    double startPrice8 = 0;   float growthPriceRate8 = 0;   int maxlv8 = 0;
    double startPrice9 = 0;   float growthPriceRate9 = 0;   int maxlv9 = 0;
    double startPrice10 = 0;  float growthPriceRate10 = 0;  int maxlv10 = 0;
    double startPrice11 = 0;  float growthPriceRate11 = 0;  int maxlv11 = 0;
    float growthPriceRate12 = 0;  int maxlv12 = 0;
    float growthPriceRate13 = 0;  int maxlv13 = 0;
    float growthPriceRate14 = 0;  int maxlv14 = 0;
    float growthPriceRate15 = 0;  int maxlv15 = 0;
    float growthPriceRate16 = 0;  int maxlv16 = 0;
    float growthPriceRate17 = 0;  int maxlv17 = 0;
    float growthPriceRate18 = 0;  int maxlv18 = 0;
    float growthPriceRate19 = 0;  int maxlv19 = 0;
    float growthPriceRate20 = 0;  int maxlv20 = 0;
    float fixGrowthPriceRate = 0;
    int maxlv21 = 0, maxlv22 = 0, maxlv23 = 0, maxlv24 = 0, maxlv25 = 0;
    int maxlv26 = 0, maxlv27 = 0, maxlv28 = 0, maxlv29 = 0, maxlv30 = 0;
    int maxlv31 = 0, maxlv32 = 0, maxlv33 = 0, maxlv34 = 0, maxlv35 = 0;
    int maxlv36 = 0, maxlv37 = 0, maxlv38 = 0, maxlv39 = 0, maxlv40 = 0;
};
SHEET_FIELDS(AdvStatInfoObj, index, statType, statName, startValue, growthValueRate,
             startPrice, growthPriceRate, maxlv, startPrice2, growthPriceRate2, maxlv2,
             startPrice3, growthPriceRate3, maxlv3, startPrice4, growthPriceRate4, maxlv4,
             startPrice5, growthPriceRate5, maxlv5, startPrice6, growthPriceRate6, maxlv6,
             startPrice7, growthPriceRate7, maxlv7, startPrice8, growthPriceRate8, maxlv8,
             startPrice9, growthPriceRate9, maxlv9, startPrice10, growthPriceRate10, maxlv10,
             startPrice11, growthPriceRate11, maxlv11,
             growthPriceRate12, maxlv12, growthPriceRate13, maxlv13, growthPriceRate14, maxlv14,
             growthPriceRate15, maxlv15, growthPriceRate16, maxlv16, growthPriceRate17, maxlv17,
             growthPriceRate18, maxlv18, growthPriceRate19, maxlv19, growthPriceRate20, maxlv20,
             fixGrowthPriceRate,
             maxlv21, maxlv22, maxlv23, maxlv24, maxlv25, maxlv26, maxlv27, maxlv28, maxlv29, maxlv30,
             maxlv31, maxlv32, maxlv33, maxlv34, maxlv35, maxlv36, maxlv37, maxlv38, maxlv39, maxlv40)

// A stat bought with level points.
struct LevelStatInfoObj {
    int id = 0;
    std::string statType;
    std::string statName;
    int startValue = 0;
    float growthValue = 0;
    int price = 0;
    int maxlv = 0;
};
SHEET_FIELDS(LevelStatInfoObj, id, statType, statName, startValue, growthValue, price, maxlv)

// A stat bought with dragon extract after promotions.
struct PromotionStatInfoObj {
    int id = 0;
    std::string statType;
    std::string statName;
    int startValue = 0;
    float growthValueRate = 0;
    int price = 0;
};
SHEET_FIELDS(PromotionStatInfoObj, id, statType, statName, startValue, growthValueRate, price)

// A hextech ability kind; an empty `statType` adds nothing. `statValues` is indexed by grade.
struct HextechAbilityObj {
    int index = 0;
    std::string statName;
    std::string statType;
    std::vector<float> statValues;
};
SHEET_FIELDS(HextechAbilityObj, index, statName, statType, statValues)

struct HextechStatInfoObj {
    int abilityLevel = 0;
    int towerIndex = 0;
};
SHEET_FIELDS(HextechStatInfoObj, abilityLevel, towerIndex)

// A random-ability stat; rows are read by position (0 addAtk ... 7 goldRatio).
struct RandomStatInfoObj {
    int index = 0;
    std::string statName;
    std::string stat;
    float minValue = 0;
    float maxValue = 0;
};
SHEET_FIELDS(RandomStatInfoObj, index, statName, stat, minValue, maxValue)

// A random-ability slot, by slot position.
struct RandomStatLockInfoObj {
    int abilityLevel = 0;
    int towerIndex = 0;
    int rate = 0;
    int price = 0;
};
SHEET_FIELDS(RandomStatLockInfoObj, abilityLevel, towerIndex, rate, price)

// A monster-collection level, by level.
struct CollectionInfoObj {
    int exp = 0;
    int price = 0;
    float ability = 0;
};
SHEET_FIELDS(CollectionInfoObj, exp, price, ability)

// The stat of each monster's collection, by monster position.
struct CollectionStatTypeObj {
    int index = 0;
    std::string stat;
    std::string statType;
};
SHEET_FIELDS(CollectionStatTypeObj, index, stat, statType)

// An active skill, by skill number.
struct SkillInfoObj {
    int index = 0;
    std::string type;
    std::string skillName;
    std::string skillInfo;
    std::string skillInfo2;
    float cooltime = 0;
    float useValue = 0;
    float addValue = 0;
    int upgradeCost = 0;
    int addUpgradeCost = 0;
    int maxLevel = 0;
    int maxLevel2 = 0;
    int maxLevel3 = 0;
    int maxLevel4 = 0;
    int maxLevel5 = 0;
};
SHEET_FIELDS(SkillInfoObj, index, type, skillName, skillInfo, skillInfo2, cooltime, useValue, addValue,
             upgradeCost, addUpgradeCost, maxLevel, maxLevel2, maxLevel3, maxLevel4, maxLevel5)

// A summon grade, by grade number.
struct SummonSkillInfoObj {
    int index = 0;
    std::string grade;
    std::string skillName;
    std::string skillInfo;
    std::string skillInfo2;
    std::string skillInfo3;
    int attackRange = 0;
    int attackFloor = 0;
    int maxEnemy = 0;
    std::string maxHit;
    float useValue = 0;
    float addValue = 0;
    int upgradeCost = 0;
    int addUpgradeCost = 0;
    int sumLevel = 0;
    int equipIndex = 0;
};
SHEET_FIELDS(SummonSkillInfoObj, index, grade, skillName, skillInfo, skillInfo2, skillInfo3, attackRange,
             attackFloor, maxEnemy, maxHit, useValue, addValue, upgradeCost, addUpgradeCost, sumLevel, equipIndex)

// Transcendence of one active skill; `lockLevel` is indexed by transcend level.
struct TranscendSkillInfoObj {
    int index = 0;
    std::string skillName;
    std::vector<std::string> skillInfo;
    std::vector<std::string> equipTypes;
    std::vector<int> equipIndexs;
    int maxLevel = 0;
    std::vector<int> lockLevel;
};
SHEET_FIELDS(TranscendSkillInfoObj, index, skillName, skillInfo, equipTypes, equipIndexs, maxLevel, lockLevel)
