#pragma once
// What the advanced and the hextech relics differ in: one design, two member tables. The record
// fields, the sheets (read through row views, as their record types differ only in name), the
// prices, keys, tags and texts of each kind.

#include "core/EnumManager.h"
#include "core/GameData.h"
#include "data/PlayerData.h"

#include <optional>
#include <string>
#include <vector>

// The sheets the stat model was built from (a test may change them), else the loaded ones.
const GameData::Tables& RelicSheets();

class RelicKind {
public:
    struct Row {
        std::string title;
        std::string info;
        float growthValueRate = 0;
        int maxLevel = 0;
    };

    static const RelicKind& Advanced();
    static const RelicKind& Hextech();

    int relics;                                  // rows of the kind
    std::vector<int> PlayerRecordFields::*counts;   // spare copies
    std::vector<int> PlayerRecordFields::*levels;
    int PlayerRecordFields::*tier;
    int price;                                   // rubies per single draw
    bool groupedPrices;                          // "N0" on the price labels
    const char* menuKey;
    EnumManager::RewardItem rewardKind;
    const char* drawTag;                         // followed by 1 (ten-draw) or 10 (hundred-draw)
    const char* guideKey;                        // null: draws report no guide count
    const char* imagePath;
    float q;                                     // tier factor of every level
    int topTier;                                 // tiers 0 .. topTier - 1 can rise
    int levelCap;
    const char* levelTag;
    const char* tierTag;
    bool refreshHextechTab;
    int decomposeRubies;                         // per copy
    const char* decomposeTag;
    bool titleIsFormat;                          // title with {0} = level, else title + " Lv. " + level
    bool unitsAtGateAndMax;                      // AbilityFormat(v, 3) at the gate and at maxLevel
    const char* headerPrefix;

    static constexpr int kDrawCap = 550;         // spare copies a relic can hold

    // Sheet rows; none past the sheet's end.
    std::optional<Row> RowAt(int index) const;
    int RowCount() const;
    std::vector<int> TierTargets() const;        // max_value of each tier row

    std::vector<int>& Counts(PlayerData& pd) const { return pd.*counts; }
    std::vector<int>& Levels(PlayerData& pd) const { return pd.*levels; }
    int& Tier(PlayerData& pd) const { return pd.*tier; }

    // Copies the next level costs from level L: ((L div 10) mod 10) + 1.
    static int LevelCost(int level) { return (level / 10) % 10 + 1; }
    // A relic at 100 x (T + 1) waits for the tier while the tier can still rise.
    bool AtGate(int level, int tierNow) const { return tierNow < topTier && level == 100 * (tierNow + 1); }
};

// "{0}" in `format` replaced by `value` (the first one only, as the sheets write it once).
std::string FormatText(std::string format, const std::string& value);
