// The stat model of DataController: the start-up lookup tables, the recomputation of every stat in
// its fixed order, the combat power, the ranking bonus, the monster and stage curves and the
// level-stat points.
//
// Sections: helpers · lookup tables · recomputation · source factors · final stats ·
//           power and ranking · monster and stage curves · level-stat points
//
// Every index into a sheet or a record array is guarded: a record from an older version or a
// sheet that lacks a row must not crash the game. A missing row or key gives a neutral term (an
// absent tier row, an absent equipment row, an absent stat key reads as zeros), and a tier index
// past the end of its sheet is clamped to the last row.

#include "core/EventManager.h"
#include "data/DataController.h"

#include "community/RankingManager.h"
#include "growth/PowerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// ---- helpers ----------------------------------------------------------------------------------

namespace {

// Bounds-checked access: a pointer to element i, or null when i is out of range. The signed 64-bit
// index lets -1 (nothing worn) arrive unchanged instead of wrapping to a huge unsigned value. The
// pointer is only good until the container changes.
template <class C>
auto Row(const C& c, long long i) -> const typename C::value_type* {
    return i >= 0 && i < static_cast<long long>(c.size()) ? &c[static_cast<std::size_t>(i)] : nullptr;
}

template <class C>
int IntAt(const C& c, long long i) {
    return i >= 0 && i < static_cast<long long>(c.size()) ? static_cast<int>(c[static_cast<std::size_t>(i)]) : 0;
}

template <class C>
bool FlagAt(const C& c, long long i) {
    return i >= 0 && i < static_cast<long long>(c.size()) && static_cast<bool>(c[static_cast<std::size_t>(i)]);
}

// Returns a reference in both cases: into the map, good until the map is rebuilt, or to one static
// zero row per map type.
template <class Map>
const typename Map::mapped_type& Key(const Map& map, const char* key) {
    static const typename Map::mapped_type none{};     // a missing key reads as zeros
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

int AdvancedUpRate(int step) {
    return DataController::EquipAdvancedUpRates[static_cast<std::size_t>(std::clamp(step, 0, 6))];
}

// The bonus of the tier reached: row m, m = the rows whose sumLv the total has reached.
template <class Rows>
double Tier(const Rows& rows, int total) {
    // Row m is the first row not yet reached when the rows ascend by sumLv. With sumLv 100, 200,
    // 300 a total of 250 counts two rows and reads the third, the one for 300. A total of 50
    // already reads row 0, and 300 or more would count three rows, so min holds it on the last.
    if (rows.empty()) return 0;
    std::size_t m = 0;
    for (const auto& row : rows)
        if (row.sumLv <= total) ++m;
    return rows[std::min(m, rows.size() - 1)].abilityValue;
}

// Use value of the worn entry e of a slot: useValue + useAddValue x level; 0 when none.
template <class Infos, class Datas>
double UseValue(const Infos& infos, const Datas& datas, int e) {
    // Checks that both rows exist, not that the entry is owned. With useValue 20, useAddValue 3
    // and level 5 the result is 35.
    const auto* info = Row(infos, e);
    const auto* data = Row(datas, e);
    if (!info || !data) return 0;
    return static_cast<double>(info->useValue) + static_cast<double>(info->useAddValue) * data->level;
}

// Equipment sums of one slot (owned entries only; see the stat formulas).
struct EquipSums {
    double O = 0, O2 = 0;         // entries 0..35: own values, times the awakening rate
    BigValue X = 1, X2 = 1;       // entries 36..39: growth factors ^ level, times the awakening rate
    BigValue Y = 1, Y2 = 1;       // entries 40..43: growth factors ^ level
    double M = 0;                 // best use value of entries 36..39, owned or not
};

template <class Infos, class Datas>
EquipSums SumEquip(const Infos& infos, const Datas& datas) {
    // Walks sheet rows and record entries in step, up to the shorter list. Position alone decides
    // the group: 0..35 add up, 36..39 and 40..43 multiply, and entries from 44 on count for
    // nothing.
    EquipSums s;
    bool anyTop = false;
    std::size_t n = std::min(infos.size(), datas.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto& info = infos[i];
        const auto& data = datas[i];
        if (i >= 36 && i < 40) {
            // Has to stay above the ownership test, or unowned entries would drop out of M. anyTop
            // makes the first value the starting point instead of 0.
            double use = static_cast<double>(info.useValue) + static_cast<double>(info.useAddValue) * data.level;
            s.M = anyTop ? std::max(s.M, use) : use;
            anyTop = true;
        }
        if (!data.isOwn) continue;
        if (i < 36) {
            int rate = AdvancedUpRate(data.AdvencedUpLevel);
            s.O += (static_cast<double>(info.ownValue) + static_cast<double>(info.ownAddValue) * data.level) * rate;
            s.O2 += (static_cast<double>(info.ownValue2) + static_cast<double>(info.ownAddValue2) * data.level) * rate;
        } else if (i < 40) {
            int rate = AdvancedUpRate(data.AdvencedUpLevel);
            // The awakening rate multiplies each factor, so even at level 0 an owned entry
            // contributes its rate: 1.1^0 x 4 = 4.
            s.X *= BigValue(std::pow(static_cast<double>(info.ownAddValue), data.level) * rate);
            s.X2 *= BigValue(std::pow(static_cast<double>(info.ownAddValue2), data.level) * rate);
        } else if (i < 44) {
            s.Y *= BigValue(std::pow(static_cast<double>(info.ownAddValue), data.level));
            s.Y2 *= BigValue(std::pow(static_cast<double>(info.ownAddValue2), data.level));
        }
    }
    return s;
}

// The worn value of a staff or book: a special item (40 on) counts as the best top-grade one.
double WornValue(const EquipSums& s, double useValue, int e) {
    // -1 is nothing worn. A special item takes M, so its own use value is ignored here; SetCriPer
    // and SetCriDmg read that value directly for the fifth tier.
    if (e == -1) return 0;
    return e >= 40 ? s.M : useValue;
}

}  // namespace

// ---- lookup tables ----------------------------------------------------------------------------

namespace {

// Fills a local map and moves it to out only after the last row, so a duplicate leaves out
// unchanged. The template parameter Row is a sheet row type here and hides the function of that
// name.
template <class Row>
std::optional<std::string> KeyRows(const std::vector<Row>& rows, const char* sheet,
                                   std::unordered_map<std::string, Row>& out) {
    std::unordered_map<std::string, Row> map;
    map.reserve(rows.size());
    for (const Row& row : rows)
        if (!map.emplace(row.statType, row).second)
            return std::string("sheet ") + sheet + " lists the statType \"" + row.statType + "\" twice";
    out = std::move(map);
    return std::nullopt;
}

// Keeps the order of the sheet. That matters for equipment, where position i of the filtered list
// is matched with entry i of the record's list.
template <class Row, class Pred>
std::vector<Row> Filter(const std::vector<Row>& rows, Pred&& keep) {
    std::vector<Row> out;
    for (const Row& row : rows)
        if (keep(row)) out.push_back(row);
    return out;
}

}  // namespace

std::optional<std::string> DataController::BuildLookupTables(const GameData::Tables& sheets) {
    // The dictionaries first, into locals, so a broken sheet leaves the old tables whole.
    std::unordered_map<std::string, StatInfoObj> stat;
    std::unordered_map<std::string, AdvStatInfoObj> adv;
    std::unordered_map<std::string, StartStatObj> start;
    std::unordered_map<std::string, LevelStatInfoObj> level;
    std::unordered_map<std::string, PromotionStatInfoObj> promotion;
    // The steps that return an error come before the first assignment to a member, and the error
    // names the sheet and the repeated key.
    if (auto e = KeyRows(sheets.statInfo, "statInfo", stat)) return e;
    if (auto e = KeyRows(sheets.advStatInfo, "advStatInfo", adv)) return e;
    if (auto e = KeyRows(sheets.startStat, "startStat", start)) return e;
    if (auto e = KeyRows(sheets.levelStatInfo, "levelStatInfo", level)) return e;
    if (auto e = KeyRows(sheets.promotionStatInfo, "promotionStatInfo", promotion)) return e;

    auto kind = [&](const char* type) {
        return Filter(sheets.equipInfo, [&](const EquipInfoObj& row) { return row.equipType == type; });
    };
    staffInfos = kind("staff");
    bookInfos = kind("book");
    hatInfos = kind("hat");
    gloveInfos = kind("glove");
    robeInfos = kind("robe");
    ringInfos = kind("ring");
    necklaceInfos = kind("necklace");
    earringInfos = kind("earring");
    auto pass = [&](const char* type) {
        return Filter(sheets.battlePass2, [&](const BattlePass2Obj& row) { return row.type == type; });
    };
    StagePassObjs = pass("stage");
    LevelPassObjs = pass("level");
    NewbiePassObjs = pass("newbie");
    unlockSkillInfos = Filter(sheets.unlockInfo, [](const UnlockInfoObj& row) { return row.key == "activeSkill"; });
    StatInfoObjs = std::move(stat);
    AdvStatInfoObjs = std::move(adv);
    StartStatInfoObjs = std::move(start);
    LevelStatInfoObjs = std::move(level);
    PromotionStatInfoObjs = std::move(promotion);

    // Collection steps are shared by every collection: keep their running products.
    collectionProducts.assign(1, 1.0);
    // Entry b is the product of the first b steps, entry 0 being 1. Steps 1.1 and 1.2 give 1, 1.1,
    // 1.32, so SetCollectionAbility needs one lookup per collection.
    for (const CollectionInfoObj& row : sheets.collectionInfo)
        collectionProducts.push_back(collectionProducts.back() * static_cast<double>(row.ability));
    statSheets = &sheets;
    return std::nullopt;
}

const GameData::Tables& DataController::Sheets() const { return statSheets ? *statSheets : GameData::tables(); }

// ---- recomputation ----------------------------------------------------------------------------

void DataController::Recompute() {
    // Has to run first: later steps read hextechRelicAbility for costumes, collections, level
    // stats, random lines, promotion and the skill and basic hit factors.
    SetHextechRelicAbility();
    // Without a valid combined preset the index becomes -1, and SetStatAbility then clears the
    // random bonuses and stops.
    const PresetData* preset = Row(playerData().combinePresetDatas, playerData().combinePresetIndex);
    SetStatAbility(preset ? preset->abilityPresetIndex : -1);
    // Refreshes the level totals that Tier compares with its thresholds, so it comes before the
    // final stats.
    SetEquipLevel();
    // The four costume steps depend on their order: the first resets the products, the third and
    // fourth multiply onto them, and the last also applies the relic factor. The second sets
    // skinExtraDmg, which the last then scales.
    SetNomalCostumeAbility();
    SetEpciCostumeAbility();
    SetEventCostumeAbility();
    SetOldCostumeAbility();
    SetAuraAbility();
    SetPetAbility();
    SetCollectionAbility();
    SetHextechAbility();
    SetDamage();
    SetHp();
    SetHealRate();
    SetDef();
    SetPenetration();
    SetAtkVol();
    SetCriPer();
    SetSkillDmg();
    SetBasicDmg();
    SetExtraDmg();
    SetBossDmg();
    SetGoldRatio();
    SetExpRatio();
    lastDmg = 1.0f;
    SetCriDmg();
    SetCooldown();
}

// The event goes out last, so listeners find finished stats. The stats do not follow the record by
// themselves; a change to a level or a worn item shows only after a recomputation.
void DataController::SetAbility() {
    Recompute();
    if (PowerManager* power = PowerManager::Instance())
        power->SetPowerPanel();
    else
        SetPower();          // no power display in this scene: keep the stored power current anyway
    EventManager::Instance().SetAbility();
}

void DataController::SetAbilityIntro() {
    Recompute();
    playerData().power = GetPower();
}

// ---- source factors ---------------------------------------------------------------------------

namespace {

// Shared terms of the stat formulas over the record, the sheets and the caches.
class Terms {
public:
    // Looks up the level-stat preset and the promotion rate once, then keeps references. The stat
    // steps below create it on the stack for one calculation; if the preset list were replaced
    // meanwhile, levelStat_ would dangle.
    Terms(const DataController& dc, const GameData::Tables& s) : dc_(dc), s_(s), pd_(DataController::playerData()) {
        const PresetData* preset = Row(pd_.combinePresetDatas, pd_.combinePresetIndex);
        if (preset) levelStat_ = Row(pd_.LevelStats, preset->statPresetIndex);
        promotionRate_ = Key(dc.StartStatInfoObjs, "promotionRate").startValue;
    }

    const LevelStat& Level() const {
        static const LevelStat none{};
        return levelStat_ ? *levelStat_ : none;
    }

    // n(k): normal relic bonus.
    double n(int k) const {
        // c / 100 is integer division, so the bonus gains a factor of 1.2 at each full hundred.
        // With rate 0.01 and 250 copies: 0.01 x 250 x 1.2^2 = 3.6. The result is a bare bonus;
        // callers add the 1 where they need a factor.
        const NomalRelicInfoObj* row = Row(s_.nomalRelicInfo, k);
        int c = IntAt(pd_.nomalRelicCounts, k);
        if (!row || c <= 0) return 0;
        return static_cast<double>(row->growthValueRate) * c * std::pow(1.2, c / 100);
    }
    // A(k): advanced relic factor.
    double A(int k) const {
        // Combines the relic's own level with one level shared by all of them. Rate 0.1, own level
        // 5 and shared level 2 give 1 + 0.5 x 1.44 = 1.72. A missing row gives the neutral 1.
        const AdvRelicInfoObj* row = Row(s_.advRelicInfo, k);
        if (!row) return 1;
        return 1 + static_cast<double>(row->growthValueRate) * IntAt(pd_.advRelicLevels, k) *
                       std::pow(1.2, pd_.advRelicLevel);
    }
    double H(int k) const { return dc_.hextechRelicAbility[static_cast<std::size_t>(k)]; }
    // P(key, L): promotion term.
    BigValue P(const char* key, int L) const {
        // promotionRate^L x (1 + g x L / 100) x H(4), so g counts in percent per level: g 5 at
        // level 20 doubles the term. H(4) also applies at level 0. The power stays a BigValue,
        // since an exponential can outgrow a double.
        double g = Key(dc_.PromotionStatInfoObjs, key).growthValueRate;
        return BigValue::Pow(BigValue(static_cast<double>(promotionRate_)), L) * BigValue((1 + g * L / 100) * H(4));
    }
    double PromotionRatePow(int L) const { return BigValue::Pow(BigValue(static_cast<double>(promotionRate_)), L).ToDouble(); }
    // G(key, L): gold stat base.
    double G(const char* key, int L) const {
        return static_cast<double>(Key(dc_.StartStatInfoObjs, key).startValue) +
               static_cast<double>(Key(dc_.StatInfoObjs, key).growthValueRate) * L;
    }
    // S(key, L): level-stat term.
    double S(const char* key, int L) const {
        // H(2) scales the gain and not the leading 1, so level 0 gives 1 whatever the relic's
        // level.
        return 1 + static_cast<double>(Key(dc_.LevelStatInfoObjs, key).growthValue) * L * H(2);
    }
    // R(x): random-ability term.
    double R(double x) const { return 1 + x * H(3); }
    // V(key, L): advanced gold term.
    BigValue V(const char* key, int L) const {
        return BigValue::Pow(BigValue(static_cast<double>(Key(dc_.AdvStatInfoObjs, key).growthValueRate)), L);
    }
    // One percent per soul level: level 50 gives 1.5. SetDamage does not use it and compounds 1.01
    // per level instead.
    double Soul() const { return 1 + pd_.soulLevel * 0.01; }
    double AbilityRate() const {
        // The circle past the last row keeps the last row's rate.
        if (s_.promotionInfo.empty()) return 1;
        // The empty sheet has to return before this, since clamp with an upper end of -1 below its
        // lower end of 0 is undefined.
        std::size_t i = static_cast<std::size_t>(
            std::clamp<long long>(pd_.promotionLevel, 0, static_cast<long long>(s_.promotionInfo.size()) - 1));
        return s_.promotionInfo[i].abilityRate;
    }
    // Slots follow the order SetEquipLevel writes: 0 staff, 1 book, 2 hat, 3 glove, 4 robe, 5
    // ring, 6 necklace, 7 earring.
    int Sum(int slot) const { return IntAt(pd_.equipSumLevels, slot); }
    // The combined skill level's steps of 100.
    int SkillSteps() const {
        // Summon skill levels count twice: 150 + 2 x 80 = 310 gives 3 steps. The sum is 64-bit so
        // that the doubling cannot overflow, and a negative total gives 0.
        long long total = static_cast<long long>(pd_.sumSkillLevel) + 2LL * pd_.summonSkillLevel;
        return static_cast<int>(std::max<long long>(total, 0) / 100);
    }
    // Adds one flat value per owned costume over four sheets, whatever its level. The flag picks
    // the gold column for SetGoldRatio or the attack column for SetDamage.
    double OwnedCostumeSum(bool gold) const {
        double total = 0;
        auto add = [&](const auto& rows, const auto& owned) {
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (FlagAt(owned, static_cast<long long>(i)))
                    total += static_cast<double>(gold ? rows[i].ownGoldValue : rows[i].ownAtkValue);
        };
        add(s_.costumeInfo, pd_.isOwnCostumes);
        add(s_.skinInfo, pd_.isOwnSkins);
        add(s_.eventSkinInfo, pd_.isOwnEventSkins);
        add(s_.oldCostumeInfo, pd_.isOwnOldCostumes);
        return total;
    }
    float PromotionRate() const { return promotionRate_; }

private:
    const DataController& dc_;
    const GameData::Tables& s_;
    const PlayerData& pd_;
    const LevelStat* levelStat_ = nullptr;
    float promotionRate_ = 0;
};

}  // namespace

void DataController::SetHextechRelicAbility() {
    const auto& rows = Sheets().hextechRelicInfo;
    // Each factor is 1 + rate x own level x 1.5^(shared level): rate 0.02, level 10 and shared
    // level 2 give 1 + 0.2 x 2.25 = 1.45. A missing row leaves 1.
    std::array<float, 7> h{};
    for (int k = 0; k < 7; ++k) {
        const HextechRelicInfoObj* row = Row(rows, k);
        double rate = row ? static_cast<double>(row->growthValueRate) : 0;
        h[static_cast<std::size_t>(k)] = static_cast<float>(
            1 + rate * IntAt(playerData().hextechRelicLevels, k) * std::pow(1.5, playerData().hextechRelicLevel));
    }
    hextechRelicAbility = h;
}

// index is a position in AbilityDataPresets. The arrays bonus and kTypes and the rows of
// randomStatInfo share one order of stat types and have to change together; grade follows it for
// the first six.
void DataController::SetStatAbility(int index) {
    double* bonus[8] = {&randAbility_addAtk,  &randAbility_addHp,    &randAbility_penetration, &randAbility_def,
                        &randAbility_extraDmg, &randAbility_bossDmg, &randAbility_expRatio,    &randAbility_goldRatio};
    // Cleared before the early return below, so a missing preset leaves no bonus from the former
    // one.
    for (double* b : bonus) *b = 0;
    double grade[6] = {1, 1, 1, 1, 1, 1};     // attack, hit points, penetration, defence, normal, boss
    const AbilityDataPreset* preset = Row(playerData().AbilityDataPresets, index);
    if (!preset) return;
    const auto& stats = Sheets().randomStatInfo;
    const auto& locks = Sheets().randomStatLockInfo;
    static const char* const kTypes[8] = {"addAtk", "addHp", "penetration", "def",
                                          "extraDmg", "bossDmg", "expRatio", "goldRatio"};
    for (std::size_t j = 0; j < preset->AbilityDatas.size(); ++j) {
        const AbilityData& line = preset->AbilityDatas[j];
        if (line.statType.empty()) continue;
        int r = -1;
        for (int t = 0; t < 8; ++t)
            if (line.statType == kTypes[t]) r = t;
        if (r < 0) continue;
        const RandomStatInfoObj* row = Row(stats, r);
        const RandomStatLockInfoObj* lock = Row(locks, static_cast<long long>(j));
        if (!row || !lock) continue;     // a line without its sheet rows adds nothing
        // p is the place of the grade within the sheet's range, q its extra multiplier. An
        // unlisted grade keeps p 0 and q 1, the low end of the range.
        double p = 0, q = 1.0;
        if (line.grade == "일반") p = 0.2, q = 1.01;
        else if (line.grade == "중급") p = 0.4, q = 1.02;
        else if (line.grade == "상급") p = 0.6, q = 1.03;
        else if (line.grade == "최상급") p = 0.8, q = 1.04;
        else if (line.grade == "초월급") p = 1.0, q = 1.05;
        // With a range of 10 to 20, grade 중급 gives 10 + 0.4 x 10 = 14, then times the rate of the
        // lock row.
        double lo = row->minValue, hi = row->maxValue;
        *bonus[r] += (lo + p * (hi - lo)) * lock->rate;
        if (r < 6) grade[r] *= q;        // experience and gold lines have no grade multiplier
    }
    // Grade multipliers act on the whole sum of a stat, not on their own line: values 14 and 16
    // with 1.02 and 1.03 give 30 x 1.0506 = 31.518.
    for (int t = 0; t < 6; ++t) *bonus[t] *= grade[t];
}

// Writes its totals into the record itself, where Terms::Sum and the aura and pet tiers read them.
// Levels count whether or not the entry is owned. Totals are added in 64 bits and clamped into an
// int.
void DataController::SetEquipLevel() {
    auto sum = [](const auto& datas, std::size_t count) {
        long long total = 0;
        for (std::size_t i = 0; i < std::min(count, datas.size()); ++i) total += datas[i].level;
        return static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };
    constexpr std::size_t all = std::numeric_limits<std::size_t>::max();
    auto& sums = playerData().equipSumLevels;
    int values[8] = {sum(playerData().StaffDatas, 40),  sum(playerData().BookDatas, 40),     // specials do not count
                     sum(playerData().HatDatas, all),    sum(playerData().GloveDatas, all),
                     sum(playerData().RobeDatas, all),   sum(playerData().RingDatas, all),
                     sum(playerData().NecklaceDatas, all), sum(playerData().EarringDatas, all)};
    for (std::size_t slot = 0; slot < 8 && slot < sums.size(); ++slot) sums[slot] = values[slot];
    playerData().auraSumLevel = sum(playerData().AuraDatas, all);
    playerData().petSumLevel = sum(playerData().PetDatas, all);
}

namespace {
// f(i) = addValue ^ level of row i (1 when the row is missing).
template <class Rows, class Levels>
double Growth(const Rows& rows, const Levels& levels, std::size_t i) {
    const auto* row = Row(rows, static_cast<long long>(i));
    if (!row) return 1;
    return std::pow(static_cast<double>(row->addValue), IntAt(levels, static_cast<long long>(i)));
}
}  // namespace

void DataController::SetNomalCostumeAbility() {
    // Resets the four products that the event and old costume steps go on multiplying; run after
    // them it would erase their share.
    skinAbilityAtk = skinAbilityHp = skinAbilityDef = skinAbilityPenet = 1;
    const auto& rows = Sheets().costumeInfo;
    for (std::size_t i = 0; i < playerData().costumeLevels.size(); ++i) {
        BigValue f = Growth(rows, playerData().costumeLevels, i);
        skinAbilityAtk *= f;
        switch (i) {
            case 0: case 1: case 2: case 3: case 6: case 9: case 10: case 11: case 12: skinAbilityHp *= f; break;
            case 5: case 8: case 13: case 15: skinAbilityPenet *= f; break;
            case 4: case 7: case 14: case 16: skinAbilityDef *= f; break;
            default: break;          // later costumes raise attack only
        }
    }
}

void DataController::SetEpciCostumeAbility() {
    const auto& rows = Sheets().skinInfo;
    skinAbilityDropStone = Growth(rows, playerData().skinLevels, 0);
    skinExtraDmg = Growth(rows, playerData().skinLevels, 1);
    skinAbilityDropDice = Growth(rows, playerData().skinLevels, 2);
}

void DataController::SetEventCostumeAbility() {
    const auto& rows = Sheets().eventSkinInfo;
    // Event costumes multiply onto the products of SetNomalCostumeAbility: each one raises attack,
    // and 4 to 7 raise a second stat as well.
    for (std::size_t i = 0; i < playerData().eventSkinLevels.size(); ++i) {
        BigValue f = Growth(rows, playerData().eventSkinLevels, i);
        skinAbilityAtk *= f;
        if (i == 4) skinAbilityDef *= f;
        if (i == 5) skinAbilityPenet *= f;
        if (i == 6 || i == 7) skinAbilityHp *= f;
    }
}

void DataController::SetOldCostumeAbility() {
    const auto& rows = Sheets().oldCostumeInfo;
    for (std::size_t i = 0; i < playerData().oldCostumeLevels.size(); ++i) {
        BigValue f = Growth(rows, playerData().oldCostumeLevels, i);
        skinAbilityAtk *= f;
        skinAbilityHp *= f;
    }
    // Applied here, after the costume products are complete, and once per recomputation. The two
    // drop chances do not get it.
    BigValue h0 = hextechRelicAbility[0];
    skinAbilityAtk *= h0;
    skinAbilityHp *= h0;
    skinAbilityDef *= h0;
    skinAbilityPenet *= h0;
    skinExtraDmg *= hextechRelicAbility[0];
}

namespace {
// value ^ level of an owned companion's row field; 1 when not owned or missing.
template <class Rows, class Datas, class Field>
double OwnGrowth(const Rows& rows, const Datas& datas, int i, Field field) {
    // field is a pointer to a member, so the same code serves ownAddValue and ownAddValue2.
    // Ownership is required: a level on an unowned entry gives 1.
    const auto* row = Row(rows, i);
    const auto* data = Row(datas, i);
    if (!row || !data || !data->isOwn) return 1;
    return std::pow(static_cast<double>(row->*field), data->level);
}
}  // namespace

void DataController::SetAuraAbility() {
    auraOwnAtk = auraOwnHp = auraOwnHeal = auraOwnDef = auraOwnPenet = 1;
    auraOwnNomalDmg = auraOwnBossDmg = auraOwnRelicDmg = auraOwnAdvRelicDmg = 1;
    auraOwnPromotionDmg = auraOwnAbilityDmg = auraOwnBasicDmg = auraOwnSkillDmg = 1;
    const auto& rows = Sheets().auraInfo;
    const auto& datas = playerData().AuraDatas;
    auto own = [&](int i) { return OwnGrowth(rows, datas, i, &AuraInfoObj::ownAddValue); };
    auto own2 = [&](int i) { return OwnGrowth(rows, datas, i, &AuraInfoObj::ownAddValue2); };
    // First values of auras 0..15 raise hit points, heal, defence and penetration in blocks of
    // four, and those of 24..31 raise attack. Second values of 16..31 go to the four stats other
    // than attack. Aura 28, for example, raises attack by ownAddValue and hit points by
    // ownAddValue2.
    for (int i = 0; i < 32; ++i) {
        if (i >= 24) auraOwnAtk *= BigValue(own(i));
        if (i <= 3) auraOwnHp *= BigValue(own(i));
        else if (i <= 7) auraOwnHeal *= BigValue(own(i));
        else if (i <= 11) auraOwnDef *= BigValue(own(i));
        else if (i <= 15) auraOwnPenet *= BigValue(own(i));
        if ((i >= 20 && i <= 23) || i == 28) auraOwnHp *= BigValue(own2(i));
        if ((i >= 16 && i <= 19) || i == 29) auraOwnHeal *= BigValue(own2(i));
        if (i == 24 || i == 26 || i == 30) auraOwnDef *= BigValue(own2(i));
        if (i == 25 || i == 27 || i == 31) auraOwnPenet *= BigValue(own2(i));
    }
    // The first values of auras 16..23 have no place in the loop above; each feeds one damage
    // factor here.
    auraOwnNomalDmg *= own(16);
    auraOwnBossDmg *= own(17);
    auraOwnRelicDmg *= own(18);
    auraOwnAdvRelicDmg *= own(19);
    auraOwnPromotionDmg *= own(20);
    auraOwnAbilityDmg *= own(21);
    auraOwnBasicDmg *= own(22);
    auraOwnSkillDmg *= own(23);
}

void DataController::SetPetAbility() {
    petOwnAtk = petOwnHp = petOwnHeal = petOwnDef = petOwnPenet = 1;
    const auto& rows = Sheets().petInfo;
    const auto& datas = playerData().PetDatas;
    // A big-number power: owned pets of high level grow past a double.
    auto power = [&](int i, float PetInfoObj::*field) -> BigValue {
        const PetInfoObj* row = Row(rows, i);
        const PetData* data = Row(datas, i);
        if (!row || !data || !data->isOwn) return 1;
        return BigValue::Pow(BigValue(static_cast<double>(row->*field)), data->level);
    };
    for (int i = 0; i < 32; ++i) {
        BigValue own = power(i, &PetInfoObj::ownAddValue);
        // The branches give each pet's first value to exactly one stat. 24 and up goes to attack;
        // pets 16..23 join the four blocks of 0..15 in pairs, so 16 and 17 raise hit points like
        // 0..3.
        if (i >= 24) petOwnAtk *= own;
        else if (i <= 3 || i == 16 || i == 17) petOwnHp *= own;
        else if (i <= 7 || i == 18 || i == 19) petOwnHeal *= own;
        else if (i <= 11 || i == 20 || i == 21) petOwnDef *= own;
        else if (i <= 15 || i == 22 || i == 23) petOwnPenet *= own;
    }
    petOwnAtk *= power(27, &PetInfoObj::ownAddValue2);     // pet 27 counts twice for attack
    // Pets 28..31 raise attack by their first value in the loop and one further stat by their
    // second value here.
    petOwnHp *= power(28, &PetInfoObj::ownAddValue2);
    petOwnHeal *= power(29, &PetInfoObj::ownAddValue2);
    petOwnDef *= power(30, &PetInfoObj::ownAddValue2);
    petOwnPenet *= power(31, &PetInfoObj::ownAddValue2);
}

void DataController::SetCollectionAbility() {
    collectionAtk = collectionHp = collectionHeal = collectionDef = collectionPenet = 1;
    // Covers a recomputation before BuildLookupTables has run: size() - 1 below would wrap around
    // on an empty list.
    if (collectionProducts.empty()) collectionProducts.assign(1, 1.0);
    const auto& types = Sheets().collectionStatType;
    const auto& levels = playerData().monsterCollectionLevels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const CollectionStatTypeObj* type = Row(types, static_cast<long long>(i));
        if (!type) continue;
        // A level past the last collection step keeps the product of every step.
        std::size_t steps = static_cast<std::size_t>(std::max(0, static_cast<int>(levels[i])));
        double p = collectionProducts[std::min(steps, collectionProducts.size() - 1)];
        const std::string& stat = type->stat;
        // Gains are added, not multiplied: two attack collections at 1.1 and 1.32 give 1 + 0.1 +
        // 0.32 = 1.42.
        if (stat == "atk") collectionAtk += p - 1;
        else if (stat == "hp") collectionHp += p - 1;
        else if (stat == "heal") collectionHeal += p - 1;
        else if (stat == "def") collectionDef += p - 1;
        else if (stat == "penet") collectionPenet += p - 1;
    }
    double h1 = hextechRelicAbility[1];
    collectionAtk *= h1;
    collectionHp *= h1;
    collectionHeal *= h1;
    collectionDef *= h1;
    collectionPenet *= h1;
}

void DataController::SetHextechAbility() {
    hextechAbilities.fill(1);
    const auto& rows = Sheets().hextechAbility;
    for (const HextechData& stage : playerData().HextechDatas) {
        for (const RandHextechAbility& slot : stage.ability) {
            if (slot.statType.empty()) continue;
            const HextechAbilityObj* row = Row(rows, slot.index);
            // Row only checks against the sheet; the test for 7 guards hextechAbilities in case
            // the sheet has more rows.
            if (!row || slot.index >= 7) continue;
            const float* value = Row(row->statValues, slot.gradeIndex);
            if (!value) continue;
            hextechAbilities[static_cast<std::size_t>(slot.index)] *= BigValue(static_cast<double>(*value));
        }
    }
}

// ---- final stats ------------------------------------------------------------------------------

void DataController::SetDamage() {
    const GameData::Tables& s = Sheets();
    Terms t(*this, s);
    const PlayerData& pd = playerData();
    EquipSums staff = SumEquip(staffInfos, pd.StaffDatas), book = SumEquip(bookInfos, pd.BookDatas);
    EquipSums ring = SumEquip(ringInfos, pd.RingDatas), necklace = SumEquip(necklaceInfos, pd.NecklaceDatas);
    EquipSums earring = SumEquip(earringInfos, pd.EarringDatas);

    // The pooled own sum of the five slots meets the SUM of their five relic factors.
    double pooled = staff.O + book.O + ring.O + necklace.O + earring.O;
    // A sum and not a product: with no relic raised it is 5. The own values of each slot thus gain
    // from all five relics.
    double relics = t.A(0) + t.A(1) + t.A(5) + t.A(6) + t.A(7);
    double uStaff = WornValue(staff, UseValue(staffInfos, pd.StaffDatas, pd.equipStaffIndex), pd.equipStaffIndex);
    // Two percentage parts over a base of 1. Pooled 200 with relics 5 and a neutral aura adds 10;
    // a worn staff of 50 with tier 0.2 and A(0) 1 adds 0.6, so E is 11.6. Only the worn part takes
    // the staff tier.
    double E = 1 + auraOwnAdvRelicDmg * pooled / 100 * relics +
               uStaff * (1 + Tier(s.equipReinforceInfo, t.Sum(0))) / 100 * t.A(0);
    double C = 1 + t.OwnedCostumeSum(false);
    double Ua = UseValue(s.auraInfo, pd.AuraDatas, pd.equipAuraIndex);
    double aura = 1 + Ua * (1 + Tier(s.auraReinforceInfo, pd.auraSumLevel)) / 100;
    double Q = 1;
    for (std::size_t slot = 0; slot < pd.equipPets2.size() && slot < 4; ++slot) {
        // UseValue returns 0 for a missing row, and Q is a plain product, so without the test one
        // bad slot would bring attack to 0.
        int pet = pd.equipPets2[slot];
        // A slot naming a pet the sheet or the record does not have counts as empty.
        if (Row(s.petInfo, pet) && Row(pd.PetDatas, pet)) Q *= UseValue(s.petInfo, pd.PetDatas, pet);
    }
    // Applies even with no pet worn, since it goes by the total pet level. Use values 1.5 and 2
    // with a tier of 0.1 give 3 x 1.1 = 3.3.
    Q *= 1 + Tier(s.petReinforceInfo, pd.petSumLevel);

    double real = auraOwnRelicDmg * auraOwnAbilityDmg * auraOwnPromotionDmg;
    BigValue v = BigValue(real) * t.P("atk", pd.PromotionStat.attackLevel);
    v *= BigValue(t.AbilityRate() * t.G("atk", pd.goldAttackLevel) * t.S("atk", t.Level().attackLevel) * E *
                  t.R(randAbility_addAtk) * C * (1 + t.n(0)));
    // Keeps the rounding of the float 1.01f, as GetSoulAtk does, so both raise the same base; a
    // double 1.01 would drift away with the level.
    v *= BigValue::Pow(BigValue(static_cast<double>(1.01f)), pd.soulLevel);
    v *= skinAbilityAtk * t.V("adv_atk", pd.advGoldAttackLevel);
    v *= staff.X * book.X * ring.X * necklace.X * earring.X;
    // Special items cross over between stats: staff.Y raises attack and staff.Y2 penetration,
    // book.Y hit points and heal, book.Y2 defence.
    v *= BigValue(aura) * auraOwnAtk * BigValue(collectionAtk) * hextechAbilities[0] * staff.Y * petOwnAtk * BigValue(Q);
    atk = v;
}

void DataController::SetHp() {
    const GameData::Tables& s = Sheets();
    Terms t(*this, s);
    const PlayerData& pd = playerData();
    EquipSums hat = SumEquip(hatInfos, pd.HatDatas), book = SumEquip(bookInfos, pd.BookDatas);
    // Worn and owned values are added as percentages before the relic factor: use 40, tier 0.25,
    // own sum 150 and A(2) 1.5 give 1 + (50 + 150) / 100 x 1.5 = 4. SetDef and SetPenetration use
    // the same shape with their own slot.
    double item = 1 + (UseValue(hatInfos, pd.HatDatas, pd.equipHatIndex) *
                           (1 + Tier(s.nomalEquipReinforceInfo, t.Sum(2))) + hat.O) / 100 * t.A(2);
    BigValue v = t.P("hp", pd.PromotionStat.hpLevel);
    v *= BigValue(t.G("hp", pd.goldHpLevel) * t.S("hp", t.Level().hpLevel) * item * t.AbilityRate() *
                  t.R(randAbility_addHp) * (1 + t.n(1)) * t.Soul());
    v *= skinAbilityHp * t.V("adv_hp", pd.advGoldHpLevel) * hat.X * auraOwnHp * BigValue(collectionHp) *
         hextechAbilities[1] * book.Y * petOwnHp;
    hp = v;
}

void DataController::SetHealRate() {
    const GameData::Tables& s = Sheets();
    Terms t(*this, s);
    const PlayerData& pd = playerData();
    EquipSums hat = SumEquip(hatInfos, pd.HatDatas), glove = SumEquip(gloveInfos, pd.GloveDatas);
    EquipSums robe = SumEquip(robeInfos, pd.RobeDatas), book = SumEquip(bookInfos, pd.BookDatas);
    // Heal borrows the hit-point promotion and random-ability values; no worn item, no tier.
    double item = 1 + (hat.O2 * t.A(2) + glove.O2 * t.A(3) + robe.O2 * t.A(4)) / 100;
    BigValue v = t.P("hp", pd.PromotionStat.hpLevel);
    v *= BigValue(t.AbilityRate() * t.R(randAbility_addHp) * t.G("hpRegen", pd.goldHealLevel) *
                  t.S("hpRegen", t.Level().hpRegenLevel) * item * (1 + t.n(5)) * t.Soul());
    v *= skinAbilityHp * t.V("adv_heal", pd.advGoldHealLevel) * hat.X2 * glove.X2 * robe.X2 * auraOwnHeal *
         BigValue(collectionHeal) * hextechAbilities[2] * book.Y * petOwnHeal;
    hpRegen = v;
}

void DataController::SetDef() {
    const GameData::Tables& s = Sheets();
    Terms t(*this, s);
    const PlayerData& pd = playerData();
    EquipSums robe = SumEquip(robeInfos, pd.RobeDatas), book = SumEquip(bookInfos, pd.BookDatas);
    double item = 1 + (UseValue(robeInfos, pd.RobeDatas, pd.equipRobeIndex) *
                           (1 + Tier(s.nomalEquipReinforceInfo, t.Sum(4))) + robe.O) / 100 * t.A(4);
    // Defence and penetration, unlike hit points, take neither a promotion term nor AbilityRate.
    BigValue v = BigValue(t.R(randAbility_def) * t.G("def", pd.goldDefLevel) * t.S("def", t.Level().defLevel) * item *
                          t.Soul());
    v *= skinAbilityDef * t.V("adv_def", pd.advGoldDefLevel) * robe.X * auraOwnDef * BigValue(collectionDef) *
         hextechAbilities[5] * book.Y2 * petOwnDef;
    def = v;
}

void DataController::SetPenetration() {
    const GameData::Tables& s = Sheets();
    Terms t(*this, s);
    const PlayerData& pd = playerData();
    EquipSums glove = SumEquip(gloveInfos, pd.GloveDatas), staff = SumEquip(staffInfos, pd.StaffDatas);
    double item = 1 + (UseValue(gloveInfos, pd.GloveDatas, pd.equipGloveIndex) *
                           (1 + Tier(s.nomalEquipReinforceInfo, t.Sum(3))) + glove.O) / 100 * t.A(3);
    BigValue v = BigValue(t.R(randAbility_penetration) * t.G("penet", pd.goldpenetLevel) *
                          t.S("penet", t.Level().penetLevel) * item * t.Soul());
    v *= skinAbilityPenet * t.V("adv_penet", pd.advGoldPenetLevel) * glove.X * auraOwnPenet *
         BigValue(collectionPenet) * hextechAbilities[6] * staff.Y2 * petOwnPenet;
    penetration = v;
}

void DataController::SetAtkVol() {
    const NomalRelicInfoObj* row = Row(Sheets().nomalRelicInfo, 2);
    double rate = row ? static_cast<double>(row->growthValueRate) : 0;
    // Starts at 0.6 and gains 0.4 x rate x count: rate 0.01 with 50 relics gives 0.8, and 100
    // relics give 1.0.
    atk_vol = static_cast<float>(rate * IntAt(playerData().nomalRelicCounts, 2) * 4 / 10 + 0.6);
}

void DataController::SetCriPer() {
    const PlayerData& pd = playerData();
    auto chance = [&](const char* key, int level) {
        const StatInfoObj& row = Key(StatInfoObjs, key);
        return static_cast<float>(static_cast<double>(row.growthValueRate) * level + row.startValue);
    };
    criPer_1 = chance("criRate_1", pd.goldCriPerLv_1);
    criPer_2 = chance("criRate_2", pd.goldCriPerLv_2);
    criPer_3 = chance("criRate_3", pd.goldCriPerLv_3);
    criPer_4 = chance("criRate_4", pd.goldCriPerLv_4);
    // The fifth tier comes only from a special staff (40 on), by its own use value.
    criPer_5 = pd.equipStaffIndex < 40
                   ? 0.0f
                   : static_cast<float>(UseValue(staffInfos, pd.StaffDatas, pd.equipStaffIndex));
}

void DataController::SetSkillDmg() {
    Terms t(*this, Sheets());
    // Each full 100 combined skill levels multiplies by 1.115; 3 steps give about 1.386.
    skillDmg = t.P("skillDmg", playerData().PromotionStat.skillDmgLevel) *
               BigValue(auraOwnSkillDmg * std::pow(1.115, t.SkillSteps()) * t.H(6));
}

void DataController::SetBasicDmg() {
    const GameData::Tables& s = Sheets();
    Terms t(*this, s);
    // Pet 19's second value scales basic hits whether or not the pet is owned.
    const PetInfoObj* pet19 = Row(s.petInfo, 19);
    const PetData* data19 = Row(playerData().PetDatas, 19);
    double pet = pet19 && data19 ? std::pow(static_cast<double>(pet19->ownAddValue2), data19->level) : 1;
    basicDmg = t.P("basicDmg", playerData().PromotionStat.basicDmgLevel) *
               BigValue(auraOwnBasicDmg * std::pow(1.115, t.SkillSteps()) * t.H(5) * pet);
}

namespace {
// The promotion and level-stat parts of normal-monster and boss damage: 1 + (...) forms, and the
// level-stat term includes its start value.
double DamageTerms(const DataController& dc, const Terms& t, const char* key, int promo, int level) {
    // Differs from P: the power of the promotion rate sits inside the 1 + form, so promotion 0
    // gives exactly 1 whatever H(4) is. Rate 2, promotion 3, g 10 and H(4) 1 give 1 + 8 x 30 / 100
    // = 3.4.
    double g = Key(dc.PromotionStatInfoObjs, key).growthValueRate;
    const LevelStatInfoObj& row = Key(dc.LevelStatInfoObjs, key);
    return (1 + t.PromotionRatePow(promo) * g * promo / 100 * t.H(4)) *
           (1 + (static_cast<double>(row.growthValue) * level + row.startValue) * t.H(2));
}
}  // namespace

void DataController::SetExtraDmg() {
    Terms t(*this, Sheets());
    extraDmg = BigValue(auraOwnNomalDmg * skinExtraDmg *
                        DamageTerms(*this, t, "extraDmg", playerData().PromotionStat.extraDmgLevel,
                                    t.Level().extraDmgLevel) *
                        t.R(randAbility_extraDmg) * (1 + t.n(3))) *
               hextechAbilities[3];
}

void DataController::SetBossDmg() {
    Terms t(*this, Sheets());
    bossDmg = BigValue(auraOwnBossDmg *
                       DamageTerms(*this, t, "bossDmg", playerData().PromotionStat.bossDmgLevel,
                                   t.Level().bossDmgLevel) *
                       t.R(randAbility_bossDmg) * (1 + t.n(4)) * t.A(8)) *
              hextechAbilities[4];
}

void DataController::SetGoldRatio() {
    Terms t(*this, Sheets());
    const LevelStatInfoObj& row = Key(LevelStatInfoObjs, "goldRatio");
    goldCountRatio = randAbility_goldRatio + static_cast<double>(Key(StartStatInfoObjs, "goldRatio").startValue) +
                     static_cast<double>(row.growthValue) * t.Level().goldRatioLevel + row.startValue + t.n(7) +
                     t.OwnedCostumeSum(true);
}

void DataController::SetExpRatio() {
    Terms t(*this, Sheets());
    // Own bonuses add up first, then the ranking bonus multiplies: (0.2 + 1 + 0.3) x (0.1 + 1) =
    // 1.65. A recomputation does not reset rankingExpRatio.
    expRatio = (randAbility_expRatio + 1 + t.n(6)) * (static_cast<double>(rankingExpRatio) + 1);
}

void DataController::SetCriDmg() {
    const GameData::Tables& s = Sheets();
    Terms t(*this, s);
    const PlayerData& pd = playerData();
    auto gold = [&](const char* key, int level) {
        // At level 0 this is 1 + 0 = 1, so from the second tier on an unraised tier without an
        // item passes the tier below on unchanged.
        const StatInfoObj& row = Key(StatInfoObjs, key);
        return std::pow(static_cast<double>(row.growthValueRate2), level) +
               static_cast<double>(row.growthValueRate) * level;
    };
    auto item = [&](double use, int slot, int relic) {
        return use * (1 + Tier(s.criEquipReinforceInfo, t.Sum(slot))) / 100 * t.A(relic);
    };
    EquipSums book = SumEquip(bookInfos, pd.BookDatas);
    // Kept apart from WornValue: a special book enters the first tier as M, but its own use value
    // sets the size of the fifth.
    double ownBook = UseValue(bookInfos, pd.BookDatas, pd.equipBookIndex);
    criDmg_1 = gold("criDmg_1", pd.goldCriDmgLv_1) + item(WornValue(book, ownBook, pd.equipBookIndex), 1, 1);
    // Each tier multiplies the one below it: 2 in the first tier and factors of 1.5 and 1.2 give 3
    // and then 3.6. The statements therefore have to stay in ascending order.
    criDmg_2 = criDmg_1 * (gold("criDmg_2", pd.goldCriDmgLv_2) +
                           item(UseValue(ringInfos, pd.RingDatas, pd.equipRingIndex), 5, 5));
    criDmg_3 = criDmg_2 * (gold("criDmg_3", pd.goldCriDmgLv_3) +
                           item(UseValue(necklaceInfos, pd.NecklaceDatas, pd.equipNecklaceIndex), 6, 6));
    criDmg_4 = criDmg_3 * (gold("criDmg_4", pd.goldCriDmgLv_4) +
                           item(UseValue(earringInfos, pd.EarringDatas, pd.equipEarringIndex), 7, 7));
    // A special staff adds the fifth tier; a special book beside it sets its size.
    double m = 0;
    // No special staff: m 0 and a factor of 1. Special staff with an ordinary book or none: 1000
    // percent, a factor of 11. With a special book of use value 150: m 1500, a factor of 16.
    if (pd.equipStaffIndex >= 40) m = pd.equipBookIndex < 40 ? 1000.0 : 1000 * ownBook / 100;
    criDmg_5 = criDmg_4 * (1 + m / 100);
}

void DataController::SetCooldown() {
    const NomalRelicInfoObj* row = Row(Sheets().nomalRelicInfo, 8);
    double rate = row ? static_cast<double>(row->growthValueRate) : 0;
    cooldown = static_cast<float>(1 - rate * IntAt(playerData().nomalRelicCounts, 8));
}

// ---- power and ranking ------------------------------------------------------------------------

BigValue DataController::GetPower() const {
    const PlayerData& pd = playerData();
    // The crit factor uses the four gold crit-rate LEVELS, not the chances.
    double critLevels = static_cast<double>(pd.goldCriPerLv_1) + pd.goldCriPerLv_2 + pd.goldCriPerLv_3 +
                        pd.goldCriPerLv_4;
    // Reads the stats as they stand, so a recomputation has to come first. Defence and penetration
    // weigh ten times as much as the others.
    BigValue power = atk + hp + hpRegen + penetration * BigValue(10) + def * BigValue(10);
    // The starting atk_vol of 0.6 makes this factor 1.
    power *= BigValue(static_cast<double>(atk_vol) + 0.4);
    power *= skillDmg;
    power *= basicDmg;
    power *= extraDmg;
    power *= bossDmg;
    power *= BigValue(critLevels / 100 + 1);
    // The gain of the highest crit tier counts tenfold: criDmg_5 of 3 gives 21, and 1, no gain at
    // all, gives 1.
    power *= BigValue((criDmg_5 - 1) * 10 + 1);
    // criPer_5 counts in percent, so a chance of 20 multiplies by 21.
    power *= BigValue(static_cast<double>(criPer_5) + 1);
    return power;
}

void DataController::SetPower() { playerData().power = GetPower(); }

void DataController::SetRankingExpRatio() {
    // A rank without a tier clears the bonus, so the one from a former rank does not linger.
    // expRatio itself is not touched here.
    std::optional<int> tier = RankingManager::GetRankTier(playerData().rank);
    RankingManager* ranking = RankingManager::Instance();
    if (!tier) {
        rankingExpRatio = 0;
    } else if (ranking) {
        rankingExpRatio = ranking->GetItemDropRate(*tier);
    } else {
        rankingExpRatio = RankingManager::DefaultItemDropRate(*tier);
    }
}

// ---- monster and stage curves -----------------------------------------------------------------

namespace {
int Stage(int i) { return std::max(i, 0); }      // the curves are defined from stage 0 on
}  // namespace

int DataController::GetStageClearCount(int i) {
    if (i < 50) return 10;
    if (i < 100) return 15;
    if (i < 200) return 20;
    if (i < 300) return 25;
    if (i < 400) return 30;
    if (i < 500) return 40;
    return 50;
}

BigValue DataController::GetMonsterHp(int i, bool isBoss) {
    i = Stage(i);
    // A polynomial that grows with the stage, times 1.19 for each full ten stages, so health jumps
    // at every tenth stage.
    BigValue hp = BigValue(static_cast<double>(baseHp) + 10 * std::pow(static_cast<double>(i), static_cast<double>(1.9f))) *
                  BigValue::Pow(BigValue(1.19), i / 10);
    // Stage 969 gives 96 + 3 = 99 and stage 970 would give 100 by the same formula, so the cap
    // joins without a jump.
    if (isBoss) hp *= BigValue(i <= 969 ? i / 10 + 3 : 100);
    return hp;
}

BigValue DataController::GetMonsterAtk(int i) {
    i = Stage(i);
    return BigValue(10 + std::pow(static_cast<double>(i), static_cast<double>(1.3f))) *
           BigValue::Pow(BigValue(static_cast<double>(1.06f)), i / 10);
}

BigValue DataController::GetMonsterDef(int i) {
    i = Stage(i);
    // Stage 25: 35 x 1.033^2, about 37.3.
    return BigValue(static_cast<double>(i) + 10) * BigValue::Pow(BigValue(static_cast<double>(1.033f)), i / 10);
}

BigValue DataController::GetMonsterPenet(int i) { return GetMonsterDef(i); }

double DataController::GetMonsterDropGold(int i) {
    i = Stage(i);
    // Stage 100: 1.01^10 x 2200, about 2430.
    return std::pow(static_cast<double>(1.01f), i / 10) * (2.0 * i + 2000);
}

int DataController::GetMonsterDropStone(int i) {
    i = Stage(i);
    // Two integer divisions, so the amount rises by one every 20 stages: 11 from stage 10, 12 from
    // stage 30, 15 at stage 100.
    return i / 10 - i / 20 + 10;
}

int DataController::GetMonsterDropDice(int i) { return Stage(i) / 100 * 2 + 2; }

double DataController::GetMonsterExp(int i) { return static_cast<double>(Stage(i)) + 10; }

float DataController::GetEquipRate(int i) {
    i = Stage(i);
    if (i >= 4500) return 0.04f;
    // Rises by 0.001 every 5 stages and drops back by 0.03 at every 150th: stage 149 gives 0.039
    // and stage 150 gives 0.01 again. GetEquipNum moves up at that same stage.
    return static_cast<float>(i / 5) * 0.001f + 0.01f - static_cast<float>(i / 150) * 0.03f;
}

int DataController::GetEquipNum(int i) {
    i = Stage(i);
    return i < 4500 ? i / 150 : 29;
}

BigValue DataController::GetSoulAtk(int level) {
    // Minus 1 because this is the gain alone, 0 at level 0; SetDamage multiplies by the full
    // power.
    return BigValue::Pow(BigValue(static_cast<double>(1.01f)), level) - BigValue(1);
}
// The same 0.01 per level that Terms::Soul applies to the stats; a change has to be made in both
// places.
float DataController::GetSoulHp(int level) { return static_cast<float>(level) * 0.01f; }
float DataController::GetSoulDef(int level) { return static_cast<float>(level) * 0.01f; }
float DataController::GetSoulPenet(int level) { return static_cast<float>(level) * 0.01f; }
float DataController::GetSoulHeal(int level) { return static_cast<float>(level) * 0.01f; }

// ---- level-stat points ------------------------------------------------------------------------

PresetData* DataController::CurrentPreset() {
    PlayerData& pd = playerData();
    if (!Row(pd.combinePresetDatas, pd.combinePresetIndex)) return nullptr;
    return &pd.combinePresetDatas[static_cast<std::size_t>(pd.combinePresetIndex)];
}

LevelStat* DataController::CurrentLevelStat() {
    PlayerData& pd = playerData();
    const PresetData* preset = CurrentPreset();
    if (!preset || !Row(pd.LevelStats, preset->statPresetIndex)) return nullptr;
    return &pd.LevelStats[static_cast<std::size_t>(preset->statPresetIndex)];
}

int DataController::GetLevelStoneCount() const {
    const LevelStat* ls = CurrentLevelStat();
    // The free points are worked out, not stored: ten per player level, less what the current
    // preset's levels cost. Level 30 gives 300; 20 attack levels at price 2 leave 260. Without a
    // valid preset nothing is deducted.
    long long points = 10LL * playerData().level;
    if (ls) {
        auto spent = [&](int level, const char* key) {
            return static_cast<long long>(level) * Key(LevelStatInfoObjs, key).price;
        };
        points -= spent(ls->attackLevel, "atk") + spent(ls->hpLevel, "hp") + spent(ls->defLevel, "def") +
                  spent(ls->penetLevel, "penet") + spent(ls->hpRegenLevel, "hpRegen") +
                  spent(ls->extraDmgLevel, "extraDmg") + spent(ls->bossDmgLevel, "bossDmg") +
                  spent(ls->goldRatioLevel, "goldRatio");
    }
    // Not clamped at 0; only kept inside an int.
    return static_cast<int>(std::clamp<long long>(points, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

void DataController::ResetLevelStat() {
    LevelStat* stats = CurrentLevelStat();
    if (!stats) return;
    LevelStat& ls = *stats;
    // Zeroing the levels is the whole refund, because GetLevelStoneCount works from them. The list
    // has to match the levels priced there. Derived stats keep their values until the next
    // recomputation.
    ls.attackLevel = ls.hpLevel = ls.defLevel = ls.penetLevel = 0;
    ls.hpRegenLevel = ls.extraDmgLevel = ls.bossDmgLevel = ls.goldRatioLevel = 0;
}
