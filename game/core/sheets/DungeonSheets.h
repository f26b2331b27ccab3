#pragma once
// Records of the dungeon, tower and boss sheets. A level is addressed by row position.
// `abilityIndex` is the stage whose monster values the level's monsters take; `clearTime` and
// `limitTime` are seconds; `clearCount` is the kills needed to clear the run.

#include "core/sheets/SheetFields.h"

#include <string>
#include <vector>

struct DungeonStoneInfoObj {
    int level = 0;
    int clearTime = 0;
    int abilityIndex = 0;
    std::string goods_type;
    int goods_count = 0;
};
SHEET_FIELDS(DungeonStoneInfoObj, level, clearTime, abilityIndex, goods_type, goods_count)

struct DungeonSummonInfoObj {
    int level = 0;
    int clearTime = 0;
    int floorIndex = 0;           // floors the level's map shows
    int abilityIndex = 0;
    int clearCount = 0;
    std::string goods_type;
    int goods_count = 0;
};
SHEET_FIELDS(DungeonSummonInfoObj, level, clearTime, floorIndex, abilityIndex, clearCount, goods_type, goods_count)

struct DungeonSkillInfoObj {
    int level = 0;
    int clearTime = 0;
    int floorIndex = 0;
    int abilityIndex = 0;
    int clearCount = 0;
    std::string goods_type;
    int goods_count = 0;
};
SHEET_FIELDS(DungeonSkillInfoObj, level, clearTime, floorIndex, abilityIndex, clearCount, goods_type, goods_count)

struct GoldDungeonInfoObj {
    int level = 0;
    int clearTime = 0;
    int abilityIndex = 0;
    std::string goods_type;
    int goods_count = 0;
    int clearCount = 0;
};
SHEET_FIELDS(GoldDungeonInfoObj, level, clearTime, abilityIndex, goods_type, goods_count, clearCount)

struct DungeonAuraInfoObj {
    int level = 0;
    int clearTime = 0;
    int abilityIndex = 0;
    int clearCount = 0;
    std::string goods_type1;
    double goods_count1 = 0;
    std::string goods_type2;
    int goods_count2 = 0;
};
SHEET_FIELDS(DungeonAuraInfoObj, level, clearTime, abilityIndex, clearCount, goods_type1, goods_count1,
             goods_type2, goods_count2)

struct HextechDungeonInfoObj {
    int level = 0;
    int clearTime = 0;
    int abilityIndex = 0;
    int clearCount = 0;
    std::string goods_type1;
    double goods_count1 = 0;
};
SHEET_FIELDS(HextechDungeonInfoObj, level, clearTime, abilityIndex, clearCount, goods_type1, goods_count1)

// An infinity-tower floor. `type`: 0 monster hit points x 1.5; 2 and 4 defence x 1.5; 3 and 4
// penetration x 1.5; anything else changes nothing.
struct TowerInfoObj {
    int level = 0;
    int clearTime = 0;
    int type = 0;
    std::string desc;
    std::string desc2;
    int abilityIndex = 0;
    std::vector<std::string> goodsType;
    std::vector<int> goods_count;
    int clearCount = 0;
};
SHEET_FIELDS(TowerInfoObj, level, clearTime, type, desc, desc2, abilityIndex, goodsType, goods_count, clearCount)

struct HextechTowerInfoObj {
    int level = 0;
    int clearTime = 0;
    int abilityIndex = 0;
    std::vector<std::string> goodsType;
    std::vector<int> goods_count;
    int clearCount = 0;
};
SHEET_FIELDS(HextechTowerInfoObj, level, clearTime, abilityIndex, goodsType, goods_count, clearCount)

struct GuildDungeonInfoObj {
    int level = 0;
    int limitTime = 0;
    int abilityIndex = 0;
    int clearCount = 0;
};
SHEET_FIELDS(GuildDungeonInfoObj, level, limitTime, abilityIndex, clearCount)

// A boss-dungeon level, also read per world-boss damage tier.
struct WorldBossInfoObj {
    int level = 0;
    int clearTime = 0;
    int abilityIndex = 0;
    std::string goods_type;
    int hpCount = 0;              // hit-point bars
    int goods_count = 0;
};
SHEET_FIELDS(WorldBossInfoObj, level, clearTime, abilityIndex, goods_type, hpCount, goods_count)

// A promotion circle and its trial; `goods_types` is an item code, then optionally a costume name.
struct PromotionInfoObj {
    int index = 0;
    float abilityRate = 0;
    int maxLevel = 0;
    int sumLevel = 0;
    int clearTime = 0;
    int abilityIndex = 0;
    int hpCount = 0;
    std::vector<std::string> goods_types;
    int goods_count = 0;
};
SHEET_FIELDS(PromotionInfoObj, index, abilityRate, maxLevel, sumLevel, clearTime, abilityIndex, hpCount,
             goods_types, goods_count)
