/*
 * Defines the in-memory shape of a player record and a single walk over it that reading and
 * writing can share. A default-constructed record is already complete: the initialisers size the
 * arrays and set the "nothing chosen" markers, so a fresh record can be indexed without growing
 * anything first. Currencies stay out of the common base because the live and upload records use
 * different types for them. VisitRecordFields hands over the fields one by one under their stored
 * keys, and fits either record because both name the currency member gemData. Adding a field takes
 * a member, a visitor line and a new count.
 */
#pragma once
// The player record: everything the player owns and has done. One current record per run, held
// by DataController; features read and change it in place on the main thread. Never stored on
// the device: it travels to the server as its upload form (DB_Data, written by RecordJson).
//
// PlayerRecordFields holds every field but the currency block, with the values of a fresh
// record; PlayerData and its upload form DB_Data each add their own currency block, so the two
// convert by a plain copy of the shared part. The stored order of all 218 fields is the order of
// VisitRecordFields below (gemData is number 118).

#include "companions/AuraData.h"
#include "companions/PetData.h"
#include "data/BigValue.h"
#include "data/GemData.h"
#include "data/RecordTypes.h"
#include "growth/HextechData.h"
#include "growth/PromotionStat.h"
#include "shop/TimePackageInfo.h"

#include <string>
#include <vector>

// Because both records derive from this struct, assigning the base part of one to the other copies
// everything below in one statement, arrays included. The currency block is not touched by that
// and needs GemData::Decrypt or GemData::FromUploadForm.
struct PlayerRecordFields {
    // Counts the 217 members here plus the gemData that the derived record adds. It is kept by
    // hand and has to equal the number of v calls in VisitRecordFields.
    static constexpr int kFieldCount = 218;

    // Profile and settings
    bool isFirstStart = false;
    std::string nickname;
    // Kept as text, so "-" can stand for no rank; code that needs a number must test for it before
    // parsing. worldBossRank starts with the same marker.
    std::string rank = "-";  // "-" when unranked
    std::string worldBossRank = "-";
    int DamageGraphicLevel = 0;
    int GameLogLevel = 0;
    int EffectLevel = 0;
    int ShakeLevel = 0;
    bool isAutoBoss = false;
    bool notiSetting = false;  // true = the server notice is off
    // A saved result, not a computed property: nothing in this struct refreshes it when a stat
    // below changes, so the code that changes the stat has to see to it.
    BigValue power;  // stored combat power

    // Events and attendance
    int rouletteCount = 0;
    int event_index = 0;
    bool isGetEventReward = false;
    int event_package_buy_index = 0;
    // Ten separate entries, unlike the single event_package_buy_index above. The two names differ
    // only by their ending and are stored under separate keys.
    std::vector<int> event_package_buy_indexes = Ints(10);
    int event_goods = 0;
    int limit_event_goods = 0;
    // The fixed-width year-month-day form sorts as text in calendar order, so two such dates can
    // be compared without parsing. That holds only while month and day keep their leading zeros.
    std::string lastResetDate;  // server date "yyyy-MM-dd" of the last calendar reset
    int event_attendance = 0;
    std::vector<bool> event_attendanceCheck = Flags(14);
    int event_index2 = 0;
    int event_attendance2 = 0;
    // The second event has two rows of fourteen flags, this one and the _re one, where the first
    // event has a single row. A reset of the second event has to consider both.
    std::vector<bool> event_attendanceCheck2 = Flags(14);
    std::vector<bool> event_attendanceCheck2_re = Flags(14);
    std::vector<bool> get_event_words = Flags(12);
    // Starts at -1 because 0 would already be a position on the board. Code that uses it as an
    // index must handle -1 first.
    int lastAttendance = -1;  // -1 = the board has not started
    int lastYoil = -1;  // -1 = never through a time check
    // Integers, not flags as on the event boards, so an entry can hold more than two states. A
    // fresh board is thirty zeros.
    std::vector<int> attendanceCheck = Ints(30);

    // Relics
    std::vector<int> nomalRelicCounts = Ints(9);
    // advRelicCounts and advRelicLevels run in parallel: entry i of both, with i from 0 to 8,
    // belongs to the same relic. advRelicLevel, without the s, is a single number stored under its
    // own key.
    std::vector<int> advRelicCounts = Ints(9);
    std::vector<int> advRelicLevels = Ints(9);
    int advRelicLevel = 0;
    // Same layout as the advanced relics, but with seven entries instead of nine, so a loop bound
    // cannot be shared between the two groups.
    std::vector<int> hextechRelicCounts = Ints(7);
    std::vector<int> hextechRelicLevels = Ints(7);
    int hextechRelicLevel = 0;

    // Missions
    int dailyAllMissionCount = 0;
    bool isGetDailyAllMission = false;
    // Progress and claimed flag share an index from 0 to 5, so a reset must clear both arrays;
    // clearing the count alone would leave the reward marked as taken. The weekly pair works the
    // same way.
    std::vector<int> dailyMissionCount = Ints(6);
    std::vector<bool> isGetDailyMission = Flags(6);
    int weeklyAllMissionCount = 0;
    bool isGetWeeklyAllMission = false;
    std::vector<int> weeklyMissionCount = Ints(6);
    std::vector<bool> isGetWeeklyMission = Flags(6);
    // Seven entries, one more than the daily and weekly lists, and no array of claimed flags
    // beside it.
    std::vector<int> repeatMissionCount = Ints(7);

    // Random abilities
    bool randAbilityCheckLevel_1 = false;
    bool randAbilityCheckLevel_2 = false;
    int mainAbilityPresetIndex = 0;  // read only when loading a record made before combined presets
    // Five presets, so a valid index is 0 to 4. LevelStats and combinePresetDatas have five
    // entries too; raising one size does not raise the others.
    std::vector<AbilityDataPreset> AbilityDataPresets = std::vector<AbilityDataPreset>(5);

    // Equipment, auras and pets
    std::vector<EquipData> StaffDatas = std::vector<EquipData>(44);
    std::vector<EquipData> BookDatas = std::vector<EquipData>(44);
    std::vector<EquipData> HatDatas = std::vector<EquipData>(40);
    // This array and the five after it have 40 entries, while staff and book have 44. Index 42 is
    // valid for a staff but past the end for a hat, so a loop over several kinds should take its
    // bound from size().
    std::vector<EquipData> GloveDatas = std::vector<EquipData>(40);
    std::vector<EquipData> RobeDatas = std::vector<EquipData>(40);
    std::vector<EquipData> RingDatas = std::vector<EquipData>(40);
    std::vector<EquipData> NecklaceDatas = std::vector<EquipData>(40);
    std::vector<EquipData> EarringDatas = std::vector<EquipData>(40);
    std::vector<AuraData> AuraDatas = std::vector<AuraData>(32);
    std::vector<PetData> PetDatas = std::vector<PetData>(32);
    // The position in this array is the equipment kind, in the order given at the end of the line:
    // a ring's sum is entry 5. Aura and pet are not part of it and use the two fields below.
    std::vector<int> equipSumLevels = Ints(8);  // staff, book, hat, glove, robe, ring, necklace, earring
    int auraSumLevel = 0;
    int petSumLevel = 0;

    // Costumes and skins
    std::vector<bool> isOwnCostumes = Flags(17);
    // Ownership and level are parallel arrays in each costume and skin group, with 17, 3, 8 and 5
    // entries. A group can only grow if all of its arrays grow together.
    std::vector<int> costumeLevels = Ints(17);
    std::vector<bool> isOwnSkins = Flags(3);
    std::vector<bool> isOwnSkinProfiles = Flags(3);
    std::vector<int> skinLevels = Ints(3);
    std::vector<bool> isOwnEventSkins = Flags(8);
    std::vector<bool> isOwnEventSkinProfiles = Flags(8);
    std::vector<int> eventSkinLevels = Ints(8);
    std::vector<bool> isOwnOldCostumes = Flags(5);
    std::vector<int> oldCostumeLevels = Ints(5);
    // Holds a name, not an array position, so "0" is compared as text and does not mean entry 0 of
    // isOwnCostumes.
    std::string equipCostumeName = "0";  // name of the worn costume
    int staffSkinIndex = -1;
    int bookSkinIndex = -1;
    // A test such as index >= 0 is true for this field on a fresh record but false for the staff
    // and book skins, so the three cannot share one "has a skin" check without care.
    int auraSkinIndex = 0;  // 0, not -1, when fresh

    // Guide missions
    int tutorialIndex = 0;
    int tutorialLevel = 0;
    int tutorialCount = 0;

    // Summons
    bool isSkipGatcha = false;
    // Eight entries here and in the matching reward and experience arrays. Aura and pet have their
    // own single fields for each of these values, so a loop over the arrays does not reach them.
    std::vector<int> gatchaLevels = Ints(8);
    int auraGatchaLevel = 0;
    int petGatchaLevel = 0;
    std::vector<int> getGatchaRewardLevels = Ints(8);
    // A second set of reward levels beside the first, stored under its own key. Aura and pet
    // repeat the same pairing with a 2 at the end of the name.
    std::vector<int> getGatchaRewardLevels2 = Ints(8);
    int getAuraGatchaRewardLevel = 0;
    int getAuraGatchaRewardLevel2 = 0;
    int getPetGatchaRewardLevel = 0;
    int getPetGatchaRewardLevel2 = 0;
    std::vector<int> gatchaExps = Ints(8);
    int auraGatchaExp = 0;
    int petGatchaExp = 0;

    // Worn items (index into the matching array; -1 = nothing worn)
    int equipStaffIndex = -1;
    // Test for -1 before using any of these as a subscript: converted to the unsigned index type
    // of a vector, -1 becomes a huge number, far past the end.
    int equipBookIndex = -1;
    int equipHatIndex = -1;
    int equipGloveIndex = -1;
    int equipRobeIndex = -1;
    int equipRingIndex = -1;
    int equipNecklaceIndex = -1;
    int equipEarringIndex = -1;
    int equipAuraIndex = -1;
    // Four pets can be worn at once. Each slot is -1 or a position in PetDatas, 0 to 31, so slots
    // {3, -1, -1, -1} mean one worn pet, the fourth in the array.
    std::vector<int> equipPets2 = Empty4();

    // Dungeons and bosses
    int auraDungeonIndex = 0;
    int goldDungeonIndex = 0;
    int stoneDungeonIndex = 0;
    int summonDungeonIndex = 0;
    int skillDungeonIndex = 0;
    int worldBossIndex = 0;
    int infinityTowerIndex = 0;
    int infinityTowerIndex2 = 0;
    int hextechDungeonIndex = 0;
    bool isRepeatDungeon = false;  // kept and saved; nothing reads it
    bool RepeatDungeonSetting = false;
    std::vector<bool> fastDungeonSettings = Flags(7);
    int guildDungeonIndex2 = 0;
    // A fresh record starts at 0, which means no entries left rather than none used; the allowance
    // has to be filled in by other code.
    int worldBossCount = 0;  // entries left, out of 10
    BigValue bossMaxDamage;

    // Currencies (gemData, in the derived records) stand here in the stored order; then the shop
    // counters as JSON text (ShopData)
    std::string shopDataJson;

    // Level, experience and soul
    int level = 0;
    int statCheckLevel = 0;
    BigValue prevExp;
    // With prevExp at 1000 and exp at 1500, the player is 500 into the current level. Gaining
    // experience raises exp alone; prevExp has to move when the level does, or the progress shown
    // would keep growing past the level.
    BigValue exp;  // total; progress in the level = exp - prevExp
    bool isOpenStatPanel = false;
    int soulLevel = 0;
    BigValue soulPrevExp;
    BigValue soulExp;

    // Gold stats and advanced gold stats (levels)
    int goldAttackLevel = 0;
    int goldHpLevel = 0;
    int goldDefLevel = 0;
    int goldpenetLevel = 0;
    int goldHealLevel = 0;
    // The critical stats are eight separate members in four numbered pairs of rate and damage, not
    // an array. Code that works by tier number has to map the number to a member itself.
    int goldCriPerLv_1 = 0;
    int goldCriDmgLv_1 = 0;
    int goldCriPerLv_2 = 0;
    int goldCriDmgLv_2 = 0;
    int goldCriPerLv_3 = 0;
    int goldCriDmgLv_3 = 0;
    int goldCriPerLv_4 = 0;
    int goldCriDmgLv_4 = 0;
    int advGoldAttackLevel = 0;
    int advGoldHpLevel = 0;
    int advGoldDefLevel = 0;
    int advGoldPenetLevel = 0;
    int advGoldHealLevel = 0;

    // Level stats, stage and promotion
    int mainLevelStatIndex = 0;  // read only when loading a record made before combined presets
    // Five sets, of which mainLevelStatIndex selected one in older records. That index is still
    // stored so that such a record can be loaded.
    std::vector<LevelStat> LevelStats = std::vector<LevelStat>(5);
    // Counts from 0, so a value of 41 is the 42nd stage. A fresh record and a player on the first
    // stage both hold 0 and cannot be told apart by this field.
    int nomalStageIndex = 0;  // 0 = the first stage
    int maxStageIndex = 0;
    int promotionLevel = 0;
    ::PromotionStat PromotionStat;

    // Skills and summons
    int stageSkillPresetIndex = 0;
    // The three presets are three members rather than an array, so choosing one by number takes a
    // branch, and a fourth would need its own member, key and visitor line. Four empty slots is
    // the fresh state, since 0 would already name a skill.
    std::vector<int> skillPreset_1 = Empty4();  // -1 = empty slot
    std::vector<int> skillPreset_2 = Empty4();
    std::vector<int> skillPreset_3 = Empty4();
    std::vector<SkillData> SkillDatas = std::vector<SkillData>(14);
    int summonSkillLevel = 0;
    int summonSkillIndex = 0;
    int sumSkillLevel = 0;

    // Passes: isBuy = the paid track of a page was bought; isGet / isGetBuy = a free / paid
    // reward row was claimed. The first nine are kept from before the current passes; nothing reads them.
    std::vector<bool> isBuyStagePass = Flags(100);
    // Sizes follow one ratio: 100 pages go with 1000 rows, and the newbie pass has 10 pages with
    // 100 rows, so each page covers ten rows. Free and paid claims are separate arrays of equal
    // length, which lets a row be claimed on one track and still be open on the other.
    std::vector<bool> isGetStagePass = Flags(1000);
    std::vector<bool> isGetBuyStagePass = Flags(1000);
    std::vector<bool> isBuyLevelPass = Flags(100);
    std::vector<bool> isGetLevelPass = Flags(1000);
    std::vector<bool> isGetBuyLevelPass = Flags(1000);
    std::vector<bool> isBuyNewbiePass = Flags(10);
    std::vector<bool> isGetNewbiePass = Flags(100);
    std::vector<bool> isGetBuyNewbiePass = Flags(100);
    // The current passes start here and keep the sizes of the old ones. The ending 2 is all that
    // separates the names, and a flag set in the array without it would have no effect.
    std::vector<bool> isBuyStagePass2 = Flags(100);
    std::vector<bool> isGetStagePass2 = Flags(1000);
    std::vector<bool> isGetBuyStagePass2 = Flags(1000);
    std::vector<bool> isBuyLevelPass2 = Flags(100);
    std::vector<bool> isGetLevelPass2 = Flags(1000);
    std::vector<bool> isGetBuyLevelPass2 = Flags(1000);
    std::vector<bool> isBuyNewbiePass2 = Flags(10);
    std::vector<bool> isGetNewbiePass2 = Flags(100);
    std::vector<bool> isGetBuyNewbiePass2 = Flags(100);

    // Shop and time packages
    bool isAdFree = false;
    std::string timePackageDataJson;
    int timePackageIndex = 0;
    // Eighteen tracks of the same type follow, each a member with its own key. Since they are not
    // an array, code that treats them all alike must name every one.
    TimePackageInfo stageTimePackData;
    TimePackageInfo reinforceStoneTimePackData;
    TimePackageInfo summonStoneTimePackData;
    TimePackageInfo soulStoneTimePackData;
    TimePackageInfo dragonExtractTimePackData;
    TimePackageInfo staffTimePackData;
    TimePackageInfo bookTimePackData;
    TimePackageInfo hatTimePackData;
    TimePackageInfo gloveTimePackData;
    TimePackageInfo robeTimePackData;
    TimePackageInfo ringTimePackData;
    TimePackageInfo necklaceTimePackData;
    TimePackageInfo diceTimePackData;  // stored under the key "diceTimePackageData"
    TimePackageInfo earringTimePackData;
    TimePackageInfo auraTimePackData;
    TimePackageInfo petTimePackData;
    TimePackageInfo auraStoneTimePackData;
    TimePackageInfo hextechPotionTimePackData;

    // Later additions
    std::string chatBanString;  // blocked nicknames joined by '|'
    bool randAbilityCheckRate = false;
    std::vector<int> guildMissionCount = Ints(9);
    std::vector<bool> isGetGuildMission = Flags(9);
    // An integer used as a marker: 0 means the correction is still to be done, and it is saved
    // with the record so that it does not run again after a load.
    int timePackageChangeIndex = 0;  // one-time track correction done
    int combinePresetIndex = 0;
    std::vector<PresetData> combinePresetDatas = std::vector<PresetData>(5);
    std::vector<bool> abilityStatSetting = Flags(8);
    std::vector<int> monsterCollections = Ints(30);
    // Parallel to monsterCollections, with 30 entries each; the same index gives the count and the
    // level.
    std::vector<int> monsterCollectionLevels = Ints(30);
    std::vector<int> equipSummon = Empty4();
    int transcendSummonLevel = 0;
    int noAdsCount = 0;  // ad attempts left before the no-ad grant
    int selectHextechIndex = 0;
    std::vector<HextechData> HextechDatas = std::vector<HextechData>(150);  // hextech stages
    // Combined with the next field, which starts with all seven boxes on, a fresh record stops on
    // grade index 3 or 4 whatever the ability, and never on index 0, 1 or 2. The braces list the
    // five values; they are not a size and a fill value.
    std::vector<bool> stopHextechGrades = std::vector<bool>{false, false, false, true, true};  // per grade: a drawn slot stops the reroll when its grade and ability boxes are both on
    std::vector<bool> stopHextechAbilities = std::vector<bool>(7, true);
    int randomEventCount = 0;
    int randomEventCount2 = 0;
    int randomEventMonsterCount = 0;

protected:
    // The parentheses pick the count-and-value constructor, so Flags(14) is fourteen times false;
    // braces would ask for a list of elements. The helpers are protected, which also lets a
    // derived record use them in its own initialisers.
    static std::vector<bool> Flags(int n) { return std::vector<bool>(static_cast<std::size_t>(n), false); }
    static std::vector<int> Ints(int n) { return std::vector<int>(static_cast<std::size_t>(n), 0); }
    // Here the braces are meant as a list: four slots, all empty. It is used where 0 is a real
    // choice and so cannot stand for "none".
    static std::vector<int> Empty4() { return {-1, -1, -1, -1}; }
};

// Adds only the live currency type. The member must be called gemData, because the visitor
// template reaches it by that name in either record.
struct PlayerData : PlayerRecordFields {
    GemData gemData;
};

// Every field of a record (PlayerData or DB_Data) in the stored order, as v(key, field). Keys are
// those of the upload form.
template <class S, class V>
void VisitRecordFields(S& s, V& v) {
        // S is deduced as const for a const record, so one template serves a visitor that reads
        // and one that fills in. The visitor is taken by non-const reference: it may keep state
        // between calls, but it must be a named object, not a temporary. It also needs to accept
        // every field type passed below, from bool and text to the arrays and structs.
        v("isFirstStart", s.isFirstStart);
        v("nickname", s.nickname);
        v("rank", s.rank);
        v("worldBossRank", s.worldBossRank);
        v("DamageGraphicLevel", s.DamageGraphicLevel);
        v("GameLogLevel", s.GameLogLevel);
        v("EffectLevel", s.EffectLevel);
        v("ShakeLevel", s.ShakeLevel);
        v("isAutoBoss", s.isAutoBoss);
        v("notiSetting", s.notiSetting);
        v("power", s.power);
        v("rouletteCount", s.rouletteCount);
        v("event_index", s.event_index);
        v("isGetEventReward", s.isGetEventReward);
        v("event_package_buy_index", s.event_package_buy_index);
        v("event_package_buy_indexes", s.event_package_buy_indexes);
        v("event_goods", s.event_goods);
        v("limit_event_goods", s.limit_event_goods);
        v("lastResetDate", s.lastResetDate);
        v("event_attendance", s.event_attendance);
        v("event_attendanceCheck", s.event_attendanceCheck);
        v("event_index2", s.event_index2);
        v("event_attendance2", s.event_attendance2);
        v("event_attendanceCheck2", s.event_attendanceCheck2);
        v("event_attendanceCheck2_re", s.event_attendanceCheck2_re);
        v("get_event_words", s.get_event_words);
        v("lastAttendance", s.lastAttendance);
        v("lastYoil", s.lastYoil);
        v("attendanceCheck", s.attendanceCheck);
        v("nomalRelicCounts", s.nomalRelicCounts);
        v("advRelicCounts", s.advRelicCounts);
        v("advRelicLevels", s.advRelicLevels);
        v("advRelicLevel", s.advRelicLevel);
        v("hextechRelicCounts", s.hextechRelicCounts);
        v("hextechRelicLevels", s.hextechRelicLevels);
        v("hextechRelicLevel", s.hextechRelicLevel);
        v("dailyAllMissionCount", s.dailyAllMissionCount);
        v("isGetDailyAllMission", s.isGetDailyAllMission);
        v("dailyMissionCount", s.dailyMissionCount);
        v("isGetDailyMission", s.isGetDailyMission);
        v("weeklyAllMissionCount", s.weeklyAllMissionCount);
        v("isGetWeeklyAllMission", s.isGetWeeklyAllMission);
        v("weeklyMissionCount", s.weeklyMissionCount);
        v("isGetWeeklyMission", s.isGetWeeklyMission);
        v("repeatMissionCount", s.repeatMissionCount);
        v("randAbilityCheckLevel_1", s.randAbilityCheckLevel_1);
        v("randAbilityCheckLevel_2", s.randAbilityCheckLevel_2);
        v("mainAbilityPresetIndex", s.mainAbilityPresetIndex);
        v("AbilityDataPresets", s.AbilityDataPresets);
        v("StaffDatas", s.StaffDatas);
        v("BookDatas", s.BookDatas);
        v("HatDatas", s.HatDatas);
        v("GloveDatas", s.GloveDatas);
        v("RobeDatas", s.RobeDatas);
        v("RingDatas", s.RingDatas);
        v("NecklaceDatas", s.NecklaceDatas);
        v("EarringDatas", s.EarringDatas);
        v("AuraDatas", s.AuraDatas);
        v("PetDatas", s.PetDatas);
        v("equipSumLevels", s.equipSumLevels);
        v("auraSumLevel", s.auraSumLevel);
        v("petSumLevel", s.petSumLevel);
        v("isOwnCostumes", s.isOwnCostumes);
        v("costumeLevels", s.costumeLevels);
        v("isOwnSkins", s.isOwnSkins);
        v("isOwnSkinProfiles", s.isOwnSkinProfiles);
        v("skinLevels", s.skinLevels);
        v("isOwnEventSkins", s.isOwnEventSkins);
        v("isOwnEventSkinProfiles", s.isOwnEventSkinProfiles);
        v("eventSkinLevels", s.eventSkinLevels);
        v("isOwnOldCostumes", s.isOwnOldCostumes);
        v("oldCostumeLevels", s.oldCostumeLevels);
        v("equipCostumeName", s.equipCostumeName);
        v("staffSkinIndex", s.staffSkinIndex);
        v("bookSkinIndex", s.bookSkinIndex);
        v("auraSkinIndex", s.auraSkinIndex);
        v("tutorialIndex", s.tutorialIndex);
        v("tutorialLevel", s.tutorialLevel);
        v("tutorialCount", s.tutorialCount);
        v("isSkipGatcha", s.isSkipGatcha);
        v("gatchaLevels", s.gatchaLevels);
        v("auraGatchaLevel", s.auraGatchaLevel);
        v("petGatchaLevel", s.petGatchaLevel);
        v("getGatchaRewardLevels", s.getGatchaRewardLevels);
        v("getGatchaRewardLevels2", s.getGatchaRewardLevels2);
        v("getAuraGatchaRewardLevel", s.getAuraGatchaRewardLevel);
        v("getAuraGatchaRewardLevel2", s.getAuraGatchaRewardLevel2);
        v("getPetGatchaRewardLevel", s.getPetGatchaRewardLevel);
        v("getPetGatchaRewardLevel2", s.getPetGatchaRewardLevel2);
        v("gatchaExps", s.gatchaExps);
        v("auraGatchaExp", s.auraGatchaExp);
        v("petGatchaExp", s.petGatchaExp);
        v("equipStaffIndex", s.equipStaffIndex);
        v("equipBookIndex", s.equipBookIndex);
        v("equipHatIndex", s.equipHatIndex);
        v("equipGloveIndex", s.equipGloveIndex);
        v("equipRobeIndex", s.equipRobeIndex);
        v("equipRingIndex", s.equipRingIndex);
        v("equipNecklaceIndex", s.equipNecklaceIndex);
        v("equipEarringIndex", s.equipEarringIndex);
        v("equipAuraIndex", s.equipAuraIndex);
        v("equipPets2", s.equipPets2);
        v("auraDungeonIndex", s.auraDungeonIndex);
        v("goldDungeonIndex", s.goldDungeonIndex);
        v("stoneDungeonIndex", s.stoneDungeonIndex);
        v("summonDungeonIndex", s.summonDungeonIndex);
        v("skillDungeonIndex", s.skillDungeonIndex);
        v("worldBossIndex", s.worldBossIndex);
        v("infinityTowerIndex", s.infinityTowerIndex);
        v("infinityTowerIndex2", s.infinityTowerIndex2);
        v("hextechDungeonIndex", s.hextechDungeonIndex);
        v("isRepeatDungeon", s.isRepeatDungeon);
        v("RepeatDungeonSetting", s.RepeatDungeonSetting);
        v("fastDungeonSettings", s.fastDungeonSettings);
        v("guildDungeonIndex2", s.guildDungeonIndex2);
        v("worldBossCount", s.worldBossCount);
        v("bossMaxDamage", s.bossMaxDamage);
        // Sits in the middle of the shared fields although it is declared in the derived record,
        // because the order of these calls is the stored order. Its type depends on the record,
        // GemData or DB_GemData, so a visitor used with both must accept both.
        v("gemData", s.gemData);
        v("shopDataJson", s.shopDataJson);
        v("level", s.level);
        v("statCheckLevel", s.statCheckLevel);
        v("prevExp", s.prevExp);
        v("exp", s.exp);
        v("isOpenStatPanel", s.isOpenStatPanel);
        v("soulLevel", s.soulLevel);
        v("soulPrevExp", s.soulPrevExp);
        v("soulExp", s.soulExp);
        v("goldAttackLevel", s.goldAttackLevel);
        v("goldHpLevel", s.goldHpLevel);
        v("goldDefLevel", s.goldDefLevel);
        v("goldpenetLevel", s.goldpenetLevel);
        v("goldHealLevel", s.goldHealLevel);
        v("goldCriPerLv_1", s.goldCriPerLv_1);
        v("goldCriDmgLv_1", s.goldCriDmgLv_1);
        v("goldCriPerLv_2", s.goldCriPerLv_2);
        v("goldCriDmgLv_2", s.goldCriDmgLv_2);
        v("goldCriPerLv_3", s.goldCriPerLv_3);
        v("goldCriDmgLv_3", s.goldCriDmgLv_3);
        v("goldCriPerLv_4", s.goldCriPerLv_4);
        v("goldCriDmgLv_4", s.goldCriDmgLv_4);
        v("advGoldAttackLevel", s.advGoldAttackLevel);
        v("advGoldHpLevel", s.advGoldHpLevel);
        v("advGoldDefLevel", s.advGoldDefLevel);
        v("advGoldPenetLevel", s.advGoldPenetLevel);
        v("advGoldHealLevel", s.advGoldHealLevel);
        v("mainLevelStatIndex", s.mainLevelStatIndex);
        v("LevelStats", s.LevelStats);
        v("nomalStageIndex", s.nomalStageIndex);
        v("maxStageIndex", s.maxStageIndex);
        v("promotionLevel", s.promotionLevel);
        v("PromotionStat", s.PromotionStat);
        v("stageSkillPresetIndex", s.stageSkillPresetIndex);
        v("skillPreset_1", s.skillPreset_1);
        v("skillPreset_2", s.skillPreset_2);
        v("skillPreset_3", s.skillPreset_3);
        v("SkillDatas", s.SkillDatas);
        v("summonSkillLevel", s.summonSkillLevel);
        v("summonSkillIndex", s.summonSkillIndex);
        v("sumSkillLevel", s.sumSkillLevel);
        v("isBuyStagePass", s.isBuyStagePass);
        v("isGetStagePass", s.isGetStagePass);
        v("isGetBuyStagePass", s.isGetBuyStagePass);
        v("isBuyLevelPass", s.isBuyLevelPass);
        v("isGetLevelPass", s.isGetLevelPass);
        v("isGetBuyLevelPass", s.isGetBuyLevelPass);
        v("isBuyNewbiePass", s.isBuyNewbiePass);
        v("isGetNewbiePass", s.isGetNewbiePass);
        v("isGetBuyNewbiePass", s.isGetBuyNewbiePass);
        v("isBuyStagePass2", s.isBuyStagePass2);
        v("isGetStagePass2", s.isGetStagePass2);
        v("isGetBuyStagePass2", s.isGetBuyStagePass2);
        v("isBuyLevelPass2", s.isBuyLevelPass2);
        v("isGetLevelPass2", s.isGetLevelPass2);
        v("isGetBuyLevelPass2", s.isGetBuyLevelPass2);
        v("isBuyNewbiePass2", s.isBuyNewbiePass2);
        v("isGetNewbiePass2", s.isGetNewbiePass2);
        v("isGetBuyNewbiePass2", s.isGetBuyNewbiePass2);
        v("isAdFree", s.isAdFree);
        v("timePackageDataJson", s.timePackageDataJson);
        v("timePackageIndex", s.timePackageIndex);
        v("stageTimePackData", s.stageTimePackData);
        v("reinforceStoneTimePackData", s.reinforceStoneTimePackData);
        v("summonStoneTimePackData", s.summonStoneTimePackData);
        v("soulStoneTimePackData", s.soulStoneTimePackData);
        v("dragonExtractTimePackData", s.dragonExtractTimePackData);
        v("staffTimePackData", s.staffTimePackData);
        v("bookTimePackData", s.bookTimePackData);
        v("hatTimePackData", s.hatTimePackData);
        v("gloveTimePackData", s.gloveTimePackData);
        v("robeTimePackData", s.robeTimePackData);
        v("ringTimePackData", s.ringTimePackData);
        v("necklaceTimePackData", s.necklaceTimePackData);
        // The one key that differs from its member name. Generating keys from the member names
        // would change it, and records stored under the old key would no longer match.
        v("diceTimePackageData", s.diceTimePackData);
        v("earringTimePackData", s.earringTimePackData);
        v("auraTimePackData", s.auraTimePackData);
        v("petTimePackData", s.petTimePackData);
        v("auraStoneTimePackData", s.auraStoneTimePackData);
        v("hextechPotionTimePackData", s.hextechPotionTimePackData);
        v("chatBanString", s.chatBanString);
        v("randAbilityCheckRate", s.randAbilityCheckRate);
        v("guildMissionCount", s.guildMissionCount);
        v("isGetGuildMission", s.isGetGuildMission);
        v("timePackageChangeIndex", s.timePackageChangeIndex);
        v("combinePresetIndex", s.combinePresetIndex);
        v("combinePresetDatas", s.combinePresetDatas);
        v("abilityStatSetting", s.abilityStatSetting);
        v("monsterCollections", s.monsterCollections);
        v("monsterCollectionLevels", s.monsterCollectionLevels);
        v("equipSummon", s.equipSummon);
        v("transcendSummonLevel", s.transcendSummonLevel);
        v("noAdsCount", s.noAdsCount);
        v("selectHextechIndex", s.selectHextechIndex);
        v("HextechDatas", s.HextechDatas);
        v("stopHextechGrades", s.stopHextechGrades);
        v("stopHextechAbilities", s.stopHextechAbilities);
        v("randomEventCount", s.randomEventCount);
        v("randomEventCount2", s.randomEventCount2);
        // Call number 218, equal to kFieldCount. A new field needs a call in this function as well
        // as a member; without one it compiles but is skipped by every visitor, so it would keep
        // its default after a load.
        v("randomEventMonsterCount", s.randomEventMonsterCount);
}
