/*
 * Completes a player record after its conversion from a stored form, so that later code finds its
 * arrays at the expected lengths. Apply works through numbered steps that either grow an array to
 * a fixed length or, when the stored form lacked the key, replace it and set the fields that
 * depend on it. A last pass compares the record with a fresh PlayerData, field by field, and fills
 * up arrays that are still shorter. That pass pairs fields by position alone, so both records must
 * be visited by the same VisitRecordFields.
 */
#include "data/RecordShape.h"

#include "startup/Intro.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The element type is deduced, so one call form serves flags, counters and member records.
template <class T>
void Grow(std::vector<T>& array, int size) {
    Intro::AdjustArraySize(array, size);
}

// Collects the address of every field of a record, in field order.
struct Addresses {
    // These point into the visited record, which must therefore outlive the list and stay where it
    // is.
    std::vector<const void*> fields;
    template <class T> void operator()(const char*, const T& field) { fields.push_back(&field); }
};

// Grows every array still shorter than a fresh record's with the fresh record's own entries, so a
// damaged or hand-made record never leaves a feature reading past an array's end.
struct GrowToFresh {
    // Must list the fields of the same record type in the same visiting order, since types are not
    // checked when an entry is used.
    const std::vector<const void*>& fresh;
    std::size_t next = 0;
    template <class T> void operator()(const char*, T& field) {
        // The position advances for every field, also for those not grown below; skipping one
        // would pair all later fields with the wrong address and make the cast invalid.
        const void* match = fresh[next++];
        // Picks out the arrays by what they can do. Texts offer the same operations and are
        // excluded by name, or a short text would be padded with characters of the fresh one.
        if constexpr (!std::is_same_v<T, std::string> && requires { field.size(); field.push_back(field[0]); }) {
            const auto& model = *static_cast<const T*>(match);
            // Starts at the field's own length, so stored entries stay: with 3 stored and 5 fresh
            // entries, only model[3] and model[4] are appended.
            for (std::size_t i = field.size(); i < model.size(); ++i) field.push_back(model[i]);
        }
    }
};

}  // namespace

void RecordShape::Apply(PlayerData& r, const DB_Data& stored) {
    // 1-3: the passes kept from before the current ones.
    Grow(r.isBuyStagePass, 100), Grow(r.isGetStagePass, 1000), Grow(r.isGetBuyStagePass, 1000);
    Grow(r.isBuyLevelPass, 100), Grow(r.isGetLevelPass, 1000), Grow(r.isGetBuyLevelPass, 1000);
    Grow(r.isBuyNewbiePass, 10), Grow(r.isGetNewbiePass, 100), Grow(r.isGetBuyNewbiePass, 100);

    // 4-6: the current passes; the page flags decide whether all three arrays are new.
    auto pass = [&](const char* key, std::vector<bool>& buy, std::vector<bool>& get, std::vector<bool>& getBuy,
                    int pages, int rows) {
        // A missing purchase array also clears both claim arrays, even if those were stored, so no
        // claim survives without the purchases it belongs to.
        if (stored.Lacks(key)) {
            buy.assign(static_cast<std::size_t>(pages), false);
            get.assign(static_cast<std::size_t>(rows), false);
            getBuy.assign(static_cast<std::size_t>(rows), false);
        } else {
            Grow(buy, pages), Grow(get, rows), Grow(getBuy, rows);
        }
    };
    // Each pass has ten rows to a page: 1000 rows for 100 pages, 100 rows for 10.
    pass("isBuyStagePass2", r.isBuyStagePass2, r.isGetStagePass2, r.isGetBuyStagePass2, 100, 1000);
    pass("isBuyLevelPass2", r.isBuyLevelPass2, r.isGetLevelPass2, r.isGetBuyLevelPass2, 100, 1000);
    pass("isBuyNewbiePass2", r.isBuyNewbiePass2, r.isGetNewbiePass2, r.isGetBuyNewbiePass2, 10, 100);

    Grow(r.repeatMissionCount, 7);                                                  // 7
    Grow(r.advRelicCounts, 9);                                                      // 8
    Grow(r.StaffDatas, 44), Grow(r.BookDatas, 44);                                  // 9
    // The loop goes over pointers so that the record's own arrays grow, not copies of them.
    for (auto* slot : {&r.HatDatas, &r.GloveDatas, &r.RobeDatas, &r.RingDatas, &r.NecklaceDatas})
        Grow(*slot, 40);                                                            // 10

    // The worn index has to be reset along with the array: a missing number reads as 0, which
    // would mean wearing entry 0, and that entry is now blank and not owned. The auras below
    // follow the same rule.
    if (stored.Lacks("EarringDatas")) {                                             // 11
        r.EarringDatas.assign(40, EquipData{});
        r.equipEarringIndex = -1;
    } else {
        Grow(r.EarringDatas, 40);
    }
    if (stored.Lacks("AuraDatas")) {                                                // 12
        r.AuraDatas.assign(32, AuraData{});
        r.equipAuraIndex = -1;
    } else {
        Grow(r.AuraDatas, 32);
    }
    if (stored.Lacks("PetDatas")) r.PetDatas.assign(32, PetData{});                 // 13
    else Grow(r.PetDatas, 32);
    // -1 marks an empty slot, while 0 would name the first pet. A stored list that is too short is
    // left to the last pass, which fills it with the fresh record's entries.
    if (stored.Lacks("equipPets2")) r.equipPets2 = {-1, -1, -1, -1};                // 14

    // The last pass looks only at top-level fields, so arrays inside member records need loops of
    // their own, here and for the hextech slots near the end.
    for (auto& preset : r.AbilityDataPresets) Grow(preset.AbilityDatas, AbilityDataPreset::kLines);   // 15

    // Counts and claim flags are replaced together, so no mission stays marked as claimed beside a
    // count that was reset to 0.
    if (stored.Lacks("guildMissionCount")) {                                        // 16
        r.guildMissionCount.assign(9, 0);
        r.isGetGuildMission.assign(9, false);
    } else {
        Grow(r.guildMissionCount, 9), Grow(r.isGetGuildMission, 9);
    }

    Grow(r.isOwnCostumes, 17);                                                      // 17
    Grow(r.isOwnSkinProfiles, 3);                                                   // 18
    Grow(r.isOwnEventSkins, 8), Grow(r.isOwnEventSkinProfiles, 8);                  // 19
    Grow(r.event_attendanceCheck, 14), Grow(r.event_attendanceCheck2, 14);          // 20
    Grow(r.event_attendanceCheck2_re, 14);
    Grow(r.get_event_words, 12);                                                    // 21

    // Keeps the player's previous choice as the first combined preset: old skill, stat and ability
    // indexes of 2, 1 and 3 give preset 0 those values, while presets 1 to 4 keep 0 for all three.
    if (stored.Lacks("combinePresetDatas")) {                                       // 22
        r.combinePresetDatas.assign(5, PresetData{});
        r.combinePresetDatas[0].skillPresetIndex = r.stageSkillPresetIndex;
        r.combinePresetDatas[0].statPresetIndex = r.mainLevelStatIndex;
        r.combinePresetDatas[0].abilityPresetIndex = r.mainAbilityPresetIndex;
    } else {
        Grow(r.combinePresetDatas, 5);
    }

    for (auto* levels : {&r.equipSumLevels, &r.gatchaLevels, &r.getGatchaRewardLevels, &r.getGatchaRewardLevels2,
                         &r.gatchaExps})
        Grow(*levels, 8);                                                           // 23
    Grow(r.advRelicLevels, 9);                                                      // 24
    Grow(r.SkillDatas, 14);                                                         // 25
    Grow(r.costumeLevels, 17);                                                      // 26
    Grow(r.skinLevels, 3);                                                          // 27
    Grow(r.eventSkinLevels, 8);                                                     // 28
    Grow(r.isOwnOldCostumes, 5), Grow(r.oldCostumeLevels, 5);                       // 29
    Grow(r.abilityStatSetting, 8);                                                  // 30
    Grow(r.monsterCollections, 30), Grow(r.monsterCollectionLevels, 30);            // 31
    if (stored.Lacks("equipSummon")) r.equipSummon = {-1, -1, -1, -1};              // 32
    else Grow(r.equipSummon, 4);
    Grow(r.fastDungeonSettings, 7);                                                 // 33
    Grow(r.event_package_buy_indexes, 10);                                          // 34

    // The keys are set to 5, not added to. This happens only while the stored form lacks the
    // stages; the next save writes them, so the grant is not repeated.
    if (stored.Lacks("HextechDatas")) {                                             // 35
        r.HextechDatas.assign(150, HextechData{});
        r.gemData.hextechKey = 5;
    } else {
        Grow(r.HextechDatas, 150);
    }
    // A missing list gets chosen defaults instead of blank ones: only the last two of the five
    // grades are on, and in the next step all seven abilities are.
    if (stored.Lacks("stopHextechGrades")) r.stopHextechGrades = {false, false, false, true, true};   // 36
    else Grow(r.stopHextechGrades, 5);
    if (stored.Lacks("stopHextechAbilities")) r.stopHextechAbilities.assign(7, true);                 // 37
    else Grow(r.stopHextechAbilities, 7);
    Grow(r.hextechRelicCounts, 7), Grow(r.hextechRelicLevels, 7);                   // 38

    // Beyond the rules: nothing shorter than a fresh record's arrays is left, so no feature reads
    // past an end (a stored hextech stage with fewer than four slots, five presets cut short...).
    for (auto& stage : r.HextechDatas) Grow(stage.ability, HextechData::kSlots);
    // Both statics are built on the first call and reused. The addresses below stay valid because
    // this record is never changed or destroyed while the program runs.
    static const PlayerData fresh;
    static const std::vector<const void*> freshFields = [] {
        Addresses a;
        VisitRecordFields(fresh, a);
        return a.fields;
    }();
    // Made anew on each call so that its position starts at 0. It runs last because the steps
    // above must first choose their own replacements; only what is still short takes the fresh
    // record's entries.
    GrowToFresh grow{freshFields};
    VisitRecordFields(r, grow);
}
