/*
 * Limits the whole numbers of an upload form in place and returns a message for each one it had to
 * change. Apply first gives the stages and the indexes that pick an array entry, preset or sheet
 * row their own narrow ranges, then a Bounder walks the entire form through VisitRecordFields with
 * one wide range. The Bounder goes down into arrays and member records through nested Bounders
 * that carry the longer path, and both steps add to one shared list of messages. Array lengths and
 * values of other types stay as they were.
 */
#include "data/RecordBounds.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace {

class Bounder {
public:
    Bounder(std::vector<std::string>& changed, std::string path, int highest)
        : changed_(changed), path_(std::move(path)), highest_(highest) {}

    // Builds the name used in messages: at the top level the path is empty and the bare key stands
    // alone, deeper down the two are joined, as in combinePresetDatas[2].statPresetIndex.
    template <class T> void operator()(const char* key, T& field) {
        Visit(path_.empty() ? std::string(key) : path_ + "." + key, field);
    }

    void Visit(const std::string& where, int& v) { Clamp(changed_, where, v, RecordBounds::kLowest, highest_); }
    // vector<bool> is skipped because its elements are proxy objects that cannot bind to T&, and
    // flags have no range to limit.
    template <class T> void Visit(const std::string& where, std::vector<T>& v) {
        if constexpr (!std::is_same_v<T, bool>)
            for (std::size_t i = 0; i < v.size(); ++i) Visit(where + "[" + std::to_string(i) + "]", v[i]);
    }
    // As a non-template this overload wins over the general one below, so the ints of the currency
    // block get kCurrencyMax instead of the caller's limit.
    void Visit(const std::string& where, DB_GemData& currencies) {
        Bounder inner(changed_, where, RecordBounds::kCurrencyMax);
        DB_GemData::Fields(currencies, inner);
    }
    // Takes the remaining types: one whose Fields() accepts this visitor is walked, while texts,
    // flags and floats have no Fields() and are left alone.
    template <class T> void Visit(const std::string& where, T& v) {
        if constexpr (requires { T::Fields(v, *this); }) {
            Bounder inner(changed_, where, highest_);
            T::Fields(v, inner);
        }
    }

    // Needs lo <= hi, as std::clamp does. A value already in range leaves no message; a
    // nomalStageIndex of 2000000 becomes 1000000 and is reported as "nomalStageIndex: 2000000 ->
    // 1000000".
    static void Clamp(std::vector<std::string>& changed, const std::string& where, int& v, int lo, int hi) {
        int bound = std::clamp(v, lo, hi);
        if (bound == v) return;
        changed.push_back(where + ": " + std::to_string(v) + " -> " + std::to_string(bound));
        v = bound;
    }

private:
    // Borrowed from Apply, so the list must outlive the Bounder and its nested ones.
    std::vector<std::string>& changed_;
    std::string path_;
    int highest_;
};

// The last index of an array of a fresh record: the length of the sheet it mirrors.
template <class T> int Last(const std::vector<T>& fresh) { return static_cast<int>(fresh.size()) - 1; }

}  // namespace

// The narrow ranges must come before the wide pass: an index of 2000000000 then goes straight to
// its array's last entry with one message, where the other order would report it twice.
std::vector<std::string> RecordBounds::Apply(DB_Data& r) {
    std::vector<std::string> changed;
    // Built once and used only for its array lengths. The form's own arrays cannot serve as
    // limits, since their lengths come from the same outside input.
    static const PlayerRecordFields fresh;
    auto index = [&](const std::string& key, int& v, int lo, int hi) { Bounder::Clamp(changed, key, v, lo, hi); };
    auto at = [](const char* key, std::size_t i) { return std::string(key) + "[" + std::to_string(i) + "]"; };
    index("nomalStageIndex", r.nomalStageIndex, 0, kMaxStage);
    index("maxStageIndex", r.maxStageIndex, 0, kMaxStage);
    index("equipStaffIndex", r.equipStaffIndex, -1, Last(fresh.StaffDatas));
    index("equipBookIndex", r.equipBookIndex, -1, Last(fresh.BookDatas));
    index("equipHatIndex", r.equipHatIndex, -1, Last(fresh.HatDatas));
    index("equipGloveIndex", r.equipGloveIndex, -1, Last(fresh.GloveDatas));
    index("equipRobeIndex", r.equipRobeIndex, -1, Last(fresh.RobeDatas));
    index("equipRingIndex", r.equipRingIndex, -1, Last(fresh.RingDatas));
    index("equipNecklaceIndex", r.equipNecklaceIndex, -1, Last(fresh.NecklaceDatas));
    index("equipEarringIndex", r.equipEarringIndex, -1, Last(fresh.EarringDatas));
    index("equipAuraIndex", r.equipAuraIndex, -1, Last(fresh.AuraDatas));
    for (std::size_t i = 0; i < r.equipPets2.size(); ++i) index(at("equipPets2", i), r.equipPets2[i], -1, Last(fresh.PetDatas));
    // Skins count from 1 (-1 or 0 = none); the aura skin from 1 with 0 = none.
    index("staffSkinIndex", r.staffSkinIndex, -1, static_cast<int>(fresh.isOwnSkins.size()));
    // The size itself is the top value here, not size - 1, because counting starts at 1: with 3
    // skins, 3 is the last one.
    index("bookSkinIndex", r.bookSkinIndex, -1, static_cast<int>(fresh.isOwnSkins.size()));
    index("auraSkinIndex", r.auraSkinIndex, 0, static_cast<int>(fresh.AuraDatas.size()));
    index("stageSkillPresetIndex", r.stageSkillPresetIndex, 0, 2);   // skillPreset_1 to _3
    index("mainLevelStatIndex", r.mainLevelStatIndex, 0, Last(fresh.LevelStats));
    index("mainAbilityPresetIndex", r.mainAbilityPresetIndex, 0, Last(fresh.AbilityDataPresets));
    index("combinePresetIndex", r.combinePresetIndex, 0, Last(fresh.combinePresetDatas));
    for (std::size_t i = 0; i < r.combinePresetDatas.size(); ++i) {
        PresetData& preset = r.combinePresetDatas[i];
        const std::string where = at("combinePresetDatas", i);
        index(where + ".skillPresetIndex", preset.skillPresetIndex, 0, 2);
        index(where + ".statPresetIndex", preset.statPresetIndex, 0, Last(fresh.LevelStats));
        index(where + ".abilityPresetIndex", preset.abilityPresetIndex, 0, Last(fresh.AbilityDataPresets));
    }
    for (std::size_t i = 0; i < r.HextechDatas.size(); ++i)
        for (std::size_t k = 0; k < r.HextechDatas[i].ability.size(); ++k) {
            RandHextechAbility& slot = r.HextechDatas[i].ability[k];
            const std::string where = at("HextechDatas", i) + at(".ability", k);
            index(where + ".index", slot.index, 0, 6);          // rows of the hextechAbility sheet
            index(where + ".gradeIndex", slot.gradeIndex, 0, 4);
        }

    // Everything else (and nothing above is changed again: its ranges lie inside these).
    Bounder counters(changed, "", kCounterMax);
    VisitRecordFields(r, counters);
    return changed;
}
