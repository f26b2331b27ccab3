#pragma once
// The seven key dungeons as one table: what each lobby, the result panel and the sweep read by
// dungeon (its map kind, slot, sheet, progress index, key, lock key, unlock rule, texts), and the
// sheet reads they share (row count, level and rewards of a row). The slot indexes
// GameController::enterDungeonLevels and PlayerData::fastDungeonSettings.

#include "core/EnumManager.h"
#include "data/GemData.h"
#include "data/PlayerData.h"

#include <array>
#include <string>
#include <vector>

struct UnlockInfoObj;

struct KeyDungeon {
    const char* panel;           // the lobby's class name, also its widget's name
    const char* title;           // the lobby title
    const char* resultTitle;     // the result panel's title line, before the level
    EnumManager::Maps map;
    int slot;
    int PlayerRecordFields::*progress;   // levels cleared = the sheet row of the next level
    int GemData::*key;
    const char* keyCode;         // the key's item code, also its icon name
    const char* lockKey;         // the menu-lock key
    bool challengeRule;          // the unlock rule is on the challenge list, else the dungeon list
    int ruleIndex;
    int sweepKind;               // DungeonClearManager::OpenClearPanel's argument
    bool hint;                   // the lobby has the guide's pointer
    const char* guideType;       // the guide report of a clear; empty: none
    const char* infoText;
    const char* tipText;
};

class KeyDungeons {
public:
    struct Reward {
        std::string code;
        double count = 0;
    };

    // Row `row` of a sheet; null past either end.
    template <class Row>
    static const Row* RowOf(const std::vector<Row>& rows, int row) {
        return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(row)] : nullptr;
    }

    static const std::array<KeyDungeon, 7>& All();
    static const KeyDungeon* BySlot(int slot);
    static const KeyDungeon* ByMap(EnumManager::Maps map);
    static const KeyDungeon* ByPanel(const std::string& panel);

    static int RowCount(int slot);
    static int Level(int slot, int row);           // 0 for a row the sheet lacks
    // The rewards of one run of a row, in cell order; none for a row the sheet lacks. The
    // treasure dungeon's gold comes from the row's stage and the player's gold multiplier.
    static std::vector<Reward> RewardsOf(int slot, int row);
    static double TreasureGold(int abilityIndex);

    static int& Progress(const KeyDungeon& d);
    static int& Keys(const KeyDungeon& d);
    // The entry row of a slot (game-wide state); the array grows to seven slots when shorter.
    static int& EntryRow(int slot);
    static bool FastSetting(int slot);
    static void SetFastSetting(int slot, bool on);

    static const UnlockInfoObj* Rule(const KeyDungeon& d);
    // The guide level has reached the dungeon's unlock rule (a missing rule locks nothing).
    static bool Unlocked(const KeyDungeon& d);
    // The menu-lock key is listed by the server: the lock message is toasted.
    static bool MenuLocked(const char* lockKey);

    // Switches to a dungeon map and counts the entry (run-wide, for the status line).
    static void EnterMap(EnumManager::Maps map);
    static inline int entries = 0;
};
