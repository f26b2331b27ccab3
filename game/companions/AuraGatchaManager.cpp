/*
 * Describes the aura summon as data for the shared CompanionGatcha logic. The constructor hands
 * kSpec to that base, which then reaches the aura fields of the player record through member
 * pointers and small captureless functions. Prices, script, keys, level costs and rewards are set
 * here too, so a change to the aura summon's numbers is made in this table.
 */
#include "companions/AuraGatchaManager.h"

#include "companions/LadderRows.h"
#include "data/DataController.h"

namespace {

// An index outside the aura sheet gives an empty grade instead of reading past the table.
std::string SheetGrade(const GameData::Tables& t, int i) {
    return i >= 0 && i < static_cast<int>(t.auraInfo.size()) ? t.auraInfo[static_cast<std::size_t>(i)].equipGrade : std::string();
}

}  // namespace

// Designated initializers must keep the order in which GatchaSpec declares its fields. The
// experience, first reward level and reward index lists hold 40 values each, and the second reward
// track holds 20 levels and 20 ticket counts, so a list should grow together with its partner.
const GatchaSpec AuraGatchaManager::kSpec{
    .exp = &PlayerData::auraGatchaExp,
    .level = &PlayerData::auraGatchaLevel,
    .rewardLevel = &PlayerData::getAuraGatchaRewardLevel,
    .rewardLevel2 = &PlayerData::getAuraGatchaRewardLevel2,
    .tickets = &GemData::AuraGatchaTicket,
    .timePack = &PlayerData::auraTimePackData,
    .entry = [](PlayerData& pd, int i) { return EntryOf(pd.AuraDatas, i); },
    .grade = SheetGrade,
    .instance = []() -> CompanionGatcha* { return AuraGatchaManager::Instance(); },
    .drawScript = "api/aura_draw_proc.php",
    .rubiesPerDraw = 150,
    .top30000From = 20,
    .lockKey = "auraGatcha",
    .guideKey = "gatcha_aura",
    .saveTag = "gatcha_aura",
    .ticketCode = "auraTicket",
    .ticketSprite = "Gems/ticket/aura",
    .rewardKind = EnumManager::RewardItem::AuraItem,
    .icon = [](int i) { return "UI/Aura/" + std::to_string(i); },
    .stars = false,
    .flash =
        [](int i) {
            // The bands are tested from low to high, so each test needs only its upper bound:
            // index 17 fails the first two and gives DelaySetWhitePanel2. From 24 on the name is
            // empty.
            if (i <= 11) return "SetWhitePanel";
            if (i <= 15) return "DelaySetWhitePanel";
            if (i <= 19) return "DelaySetWhitePanel2";
            if (i <= 23) return "DelaySetWhitePanel3";
            return "";
        },
    .levelExps = {30,     500,    1000,   3000,   5000,   10000,  20000,  30000,  40000,  50000,
                  50000,  50000,  50000,  50000,  50000,  50000,  50000,  50000,  50000,  50000,
                  80000,  80000,  80000,  100000, 100000, 100000, 120000, 120000, 120000, 120000,
                  150000, 150000, 150000, 150000, 180000, 180000, 180000, 180000, 210000, 210000},
    .rewardLevels = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                     21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40},
    .rewardEquipIndexs = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
                          25, 25, 25, 26, 26, 26, 27, 27, 27, 27, 28, 28, 28, 28, 29, 29, 29, 30, 30, 30},
    .rewardLevels2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
    .rewardTicketCounts = {25,   50,   150,  250,  500,  1000, 1500, 2000, 2500, 2500,
                           2500, 2500, 2500, 2500, 2500, 2500, 2500, 2500, 2500, 2500},
};
