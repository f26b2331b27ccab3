#pragma once
// Records of the mission, attendance, pass, shop, guide and text sheets. Rows are addressed by
// position; reward and price kinds are item codes.

#include "core/sheets/SheetFields.h"

#include <string>
#include <vector>

// Daily, weekly and repeat missions, by mission-counter index.
struct DailyMissionObj {
    int index = 0;
    std::string title;
    std::string subTitle;
    int goal = 0;
    std::string goodsType;
    int goodsCount = 0;
    std::string path;             // deep link; "none" leads nowhere
};
SHEET_FIELDS(DailyMissionObj, index, title, subTitle, goal, goodsType, goodsCount, path)

struct WeeklyMissionObj {
    int index = 0;
    std::string title;
    std::string subTitle;
    int goal = 0;
    std::string goodsType;
    int goodsCount = 0;
    std::string path;
};
SHEET_FIELDS(WeeklyMissionObj, index, title, subTitle, goal, goodsType, goodsCount, path)

struct RepeatMissionObj {
    int index = 0;
    std::string title;
    std::string subTitle;
    int goal = 0;
    std::string goodsType;
    int goodsCount = 0;
    std::string path;
};
SHEET_FIELDS(RepeatMissionObj, index, title, subTitle, goal, goodsType, goodsCount, path)

struct GuildMissionObj {
    int index = 0;
    std::string title;
    std::string subTitle;
    int goal = 0;
    int contriCount = 0;
    std::string goodsType;
    int goodsCount = 0;
    std::string path;
};
SHEET_FIELDS(GuildMissionObj, index, title, subTitle, goal, contriCount, goodsType, goodsCount, path)

// One day of the 30-day attendance board.
struct AttendanceInfoObj {
    int index = 0;
    std::string itemCode;
    int count = 0;
};
SHEET_FIELDS(AttendanceInfoObj, index, itemCode, count)

// One day of the two 14-day event attendance boards.
struct EventAttendanceInfoObj {
    int index = 0;
    std::string goods_type;
    int goods_count = 0;
    std::string path;
};
SHEET_FIELDS(EventAttendanceInfoObj, index, goods_type, goods_count, path)

struct EventAttendanceInfo2Obj {
    int index = 0;
    std::string goods_type;
    int goods_count = 0;
    std::string path;
};
SHEET_FIELDS(EventAttendanceInfo2Obj, index, goods_type, goods_count, path)

// One step of a pass; the table is split by `type` ("level", "stage", "newbie").
struct BattlePass2Obj {
    int index = 0;                // the step's position in the player's pass flags
    int pass_level = 0;           // page
    std::string type;
    int goal = 0;
    std::string path;
    std::string free_item_type;
    int free_item_count = 0;
    std::string buy_item_type;
    int buy_item_count = 0;
    int buy_item_count2 = 0;
};
SHEET_FIELDS(BattlePass2Obj, index, pass_level, type, goal, path, free_item_type, free_item_count, buy_item_type,
             buy_item_count, buy_item_count2)

// The older pass sheet; loaded and not read.
struct BattlePassObj {
    int index = 0;
    int pass_level = 0;
    std::string type;
    int goal = 0;
    std::string path;
    std::string free_item_type;
    int free_item_count = 0;
    std::string buy_item_type;
    int buy_item_count = 0;
};
SHEET_FIELDS(BattlePassObj, index, pass_level, type, goal, path, free_item_type, free_item_count, buy_item_type,
             buy_item_count)

// One shop row; rows are found by `index` (the first match wins). The misspelt `purchas_type`
// is the sheet's member name.
struct PurchaseInfoObj {
    int index = 0;
    std::string itemCode;
    std::string name;
    std::string buy_type;         // "day", "week", "month", "limit" or empty (no limit)
    int buy_count = 0;
    int sub_index = 0;            // pass page for pass products
    int price = 0;
    std::string use_goods;        // "dia", "mileage", "ruby", "event_item", "guild_coin", "ad_free"
    std::string purchas_type;     // "one" or "package"
    std::string ico_path;
    std::vector<std::string> itemType;
    std::vector<double> itemCount;
    std::string sale;
};
SHEET_FIELDS(PurchaseInfoObj, index, itemCode, name, buy_type, buy_count, sub_index, price, use_goods,
             purchas_type, ico_path, itemType, itemCount, sale)

// One time-limited offer; ten tiers per track (`type`), tier 10 free.
struct TimePackageObj {
    int index = 0;
    std::string type;
    std::string name;
    int level = 0;
    int price = 0;
    std::string ico_path;
    std::vector<std::string> itemType;
    std::vector<int> itemCount;
    int time = 0;
    std::string sale;
    int goal = 0;
    int plus_goal = 0;
};
SHEET_FIELDS(TimePackageObj, index, type, name, level, price, ico_path, itemType, itemCount, time, sale, goal,
             plus_goal)

// One unlock rule; `key` names the group ("menu", "ability", ... and the same with "1").
struct UnlockInfoObj {
    std::string key;
    std::string type;
    int _value = 0;
};
SHEET_FIELDS(UnlockInfoObj, key, type, _value)

// Guide-mission steps of old accounts.
struct TutorialObj {
    int index = 0;
    std::string info;             // format text; {0} = the goal
    std::string type;
    int goal = 0;
    std::string goodsType;
    int goodsCount = 0;
    std::string path;
};
SHEET_FIELDS(TutorialObj, index, info, type, goal, goodsType, goodsCount, path)

// Guide-mission steps of new accounts; rewards are parallel arrays.
struct NewTutorialObj {
    int index = 0;
    std::string info;
    std::string type;
    int goal = 0;
    std::vector<std::string> goodsType;
    std::vector<int> goodsCount;
    std::string path;
    std::string path2;
};
SHEET_FIELDS(NewTutorialObj, index, info, type, goal, goodsType, goodsCount, path, path2)

// A text table keyed by `key`, one column per language; loaded and not read.
struct LocaleObj {
    std::string key;
    std::string kr;
    std::string en;
    std::string jp;
    std::string ch;
};
SHEET_FIELDS(LocaleObj, key, kr, en, jp, ch)
