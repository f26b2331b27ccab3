/*
 * Describes the pet summon to the shared summon code in CompanionGatcha. The spec names the record
 * fields for exp, level, tickets and rewards through member pointers, and adds the price, the
 * level tables and small functions that turn a pet index into its entry, grade, picture and flash.
 */
#include "companions/PetGatchaManager.h"

#include "companions/LadderRows.h"
#include "companions/PetManager.h"
#include "data/DataController.h"

namespace {

// An index outside the sheet gives no grade instead of reading past the table.
std::string SheetGrade(const GameData::Tables& t, int i) {
    return i >= 0 && i < static_cast<int>(t.petInfo.size()) ? t.petInfo[static_cast<std::size_t>(i)].equipGrade : std::string();
}

}  // namespace

// The lists belong together by position and must keep equal lengths: 25 exps, reward levels and
// reward pets on the first track, 20 levels and ticket counts on the second. Entry 0 pairs level 1
// with pet 16 and with 25 tickets.
const GatchaSpec PetGatchaManager::kSpec{
    .exp = &PlayerData::petGatchaExp,
    .level = &PlayerData::petGatchaLevel,
    .rewardLevel = &PlayerData::getPetGatchaRewardLevel,
    .rewardLevel2 = &PlayerData::getPetGatchaRewardLevel2,
    .tickets = &GemData::PetGatchaTicket,
    .timePack = &PlayerData::petTimePackData,
    .entry = [](PlayerData& pd, int i) { return EntryOf(pd.PetDatas, i); },
    .grade = SheetGrade,
    .instance = []() -> CompanionGatcha* { return PetGatchaManager::Instance(); },
    .drawScript = "api/pet_draw_proc.php",
    .rubiesPerDraw = 200,
    .top30000From = 10,
    .lockKey = "petGatcha",
    .guideKey = "gatcha_pet",
    .saveTag = "gatcha_pet",
    .ticketCode = "petTicket",
    .ticketSprite = "Gems/ticket/pet",
    .rewardKind = EnumManager::RewardItem::PetItem,
    .icon = [](int i) { return "UI/Pet/" + std::to_string(PetManager::Picture(i)); },
    .stars = true,
    .flash =
        [](int i) {
            // The tests run from low to high, so each needs just its upper limit: pet 18 fails the
            // first and stops at the second, pet 20 goes on to the third.
            if (i < 16) return "SetWhitePanel";
            if (i <= 19) return "DelaySetWhitePanel";
            if (i <= 23) return "DelaySetWhitePanel2";
            if (i <= 27) return "DelaySetWhitePanel3";
            return "";
        },
    .levelExps = {30,    500,   1000,  3000,   5000,   10000,  20000,  30000,  40000,  50000,  50000,  50000, 50000,
                  50000, 80000, 80000, 80000,  100000, 100000, 100000, 120000, 120000, 120000, 150000, 150000},
    .rewardLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
    .rewardEquipIndexs = {16, 17, 18, 19, 20, 21, 22, 23, 24, 24, 24, 25, 26, 27, 27, 27, 28, 28, 28, 29, 29, 29, 30, 30, 31},
    .rewardLevels2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
    .rewardTicketCounts = {25,   50,   150,  250,  500,  1000, 1500, 2000, 2000, 2000,
                           2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000},
};
