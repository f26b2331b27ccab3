/*
 * Checks a loaded set of game tables and returns one line of text for each rule they break, so an
 * empty result means none of these rules was broken. One entry point hands the same tables to five
 * section checks, which share a collector that appends to the result and carries on after a
 * failure. The sections test row counts, keys, ranges and rising values, and also links between
 * tables, such as reward codes, pass pages with their shop products, and tier thresholds with the
 * level limits of the gear. The tables are only read, so the order of the sections decides just
 * the order of the messages.
 */
#include "SheetCheck.h"

#include "equipment/EquipBand.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

// Sections: helpers - stats - collectibles - dungeons - missions, passes and shop - guides and unlocks

namespace {

// Collects broken rules without stopping the check that found them. A failed expectation neither
// throws nor returns early, so code that indexes a table after a size check still needs its own
// guard against short or empty tables.
class Problems {
public:
    // Keeps a reference, not a copy, so the vector must outlive this object, and the messages are
    // in it as soon as they are recorded.
    explicit Problems(std::vector<std::string>& out) : out_(out) {}
    // Records `what` under `where` when `ok` is false.
    void Expect(bool ok, const std::string& where, const std::string& what) {
        // The caller builds both texts before the call, even when `ok` is true, so whatever a
        // message reads from a table must exist in the passing case too.
        if (!ok) out_.push_back(where + ": " + what);
    }
    // For tables whose size is fixed: one row too many is as much a problem as one too few. Use
    // AtLeast for tables that may grow.
    template <class T>
    void Rows(const std::vector<T>& table, const std::string& sheet, std::size_t exact) {
        Expect(table.size() == exact, sheet, "has " + std::to_string(table.size()) + " rows, needs " +
                                                 std::to_string(exact));
    }
    // The lower-bound form of Rows. The table may grow past `least` without a message.
    template <class T>
    void AtLeast(const std::vector<T>& table, const std::string& sheet, std::size_t least) {
        Expect(table.size() >= least, sheet, "has " + std::to_string(table.size()) + " rows, needs at least " +
                                                 std::to_string(least));
    }

private:
    std::vector<std::string>& out_;
};

// Names a row for a message, counted from 0: sheet StatInfo and row 3 give "StatInfo[3]".
std::string At(const std::string& sheet, std::size_t row) { return sheet + "[" + std::to_string(row) + "]"; }
std::string Q(const std::string& text) { return "\"" + text + "\""; }

// The numbers of the "{n}" placeholders a format text uses.
std::set<int> Placeholders(const std::string& format) {
    std::set<int> out;
    // Each search starts one character after the last opening brace, not after its closing one, so
    // a doubled brace still yields its inner number: "{{0}" first gives the text "{0", which is
    // skipped, and then "0".
    for (std::size_t at = format.find('{'); at != std::string::npos; at = format.find('{', at + 1)) {
        std::size_t end = format.find('}', at);
        // An opening brace with no closing one after it ends the scan, since no later brace could
        // be closed either.
        if (end == std::string::npos) break;
        const std::string inside = format.substr(at + 1, end - at - 1);
        // Only plain digits count, so "{1}" adds 1 while "{}" and "{1:N}" add nothing. A text that
        // needs a formatted placeholder would therefore look as if it lacked that number. Repeats
        // collapse in the set.
        if (!inside.empty() && std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; }))
            out.insert(std::stoi(inside));
    }
    return out;
}

// Every key once, and every needed key present.
template <class T>
void Keys(Problems& p, const std::vector<T>& table, const std::string& sheet, const std::vector<std::string>& needed) {
    // Counts rows per key, so the checks depend on neither row order nor row count. Keys outside
    // the needed list are accepted as long as they appear once.
    std::map<std::string, int> seen;
    for (const T& row : table) ++seen[row.statType];
    for (const auto& [key, count] : seen) p.Expect(count == 1, sheet, "key " + Q(key) + " appears " + std::to_string(count) + " times");
    // A map's count is 0 or 1 whatever the tally stored in it, so a needed key that appears twice
    // is reported above as a duplicate and not here as missing.
    for (const std::string& key : needed) p.Expect(seen.count(key) == 1, sheet, "key " + Q(key) + " is missing");
}

// The closed list of codes that a reward or shop content may carry. It is built on the first call
// and shared afterwards. A new currency or ticket must be added here before a table uses it, or
// each row with it is reported.
const std::set<std::string>& ItemCodes() {
    static const std::set<std::string> codes = [] {
        std::set<std::string> c = {"gold", "dia", "ruby", "reinforceStone", "soulStone", "dice", "dragonExtract",
                                   "summonStone", "auraStone", "hextechPotion", "petStone", "costume_coin",
                                   "guild_coin", "monsterSoul", "exp", "staffTicket", "bookTicket", "hatTicket",
                                   "gloveTicket", "robeTicket", "ringTicket", "necklaceTicket", "earringTicket",
                                   "auraTicket", "petTicket", "stoneKey", "summonKey", "skillKey", "bossKey",
                                   "goldKey", "auraKey", "hextechKey", "noAds", "pass2", "ruby_payback"};
        // The numbered codes must stay in step with the names CheckCollectibles demands: skin0 to
        // skin2 here, event1 to event8 and old0 to old4 below. The portrait codes differ in form:
        // "skin_profile0" ends in the number, "event1_profile" has it in the middle.
        for (int i = 0; i < 3; ++i) {
            c.insert("skin" + std::to_string(i));
            c.insert("skin_profile" + std::to_string(i));
        }
        for (int i = 1; i <= 8; ++i) {
            c.insert("event" + std::to_string(i));
            c.insert("event" + std::to_string(i) + "_profile");
        }
        for (int i = 0; i < 5; ++i) c.insert("old" + std::to_string(i));
        return c;
    }();
    return codes;
}

// The comparison is exact and case-sensitive, so "Gold" is unknown while "gold" passes.
void Code(Problems& p, const std::string& code, const std::string& where) {
    p.Expect(ItemCodes().count(code) == 1, where, "unknown item code " + Q(code));
}

// A deep link the router understands: a kind, and a number where the kind needs one.
bool ValidPath(const std::string& path) {
    static const std::set<std::string> plain = {"roulette", "pass", "mission", "costume", "none", "attendance", "stat"};
    static const std::set<std::string> indexed = {"equip", "shop", "dungeon", "skill", "ability", "relic"};
    auto comma = path.find(',');
    // Without a comma `find` returns npos, and substr(0, npos) is then the whole path, so `kind`
    // is right in both cases.
    std::string kind = path.substr(0, comma);
    // A path without a comma must be one of the plain kinds. "equip" fails here for lack of a
    // number, and so does "guild", which needs its comma even when nothing follows it.
    if (comma == std::string::npos) return plain.count(kind) == 1;
    std::string index = path.substr(comma + 1);
    // The one kind whose number may be left out after the comma: "guild," and "guild,2" pass,
    // "guild,-1" does not.
    if (kind == "guild") return index.empty() || std::all_of(index.begin(), index.end(), ::isdigit);
    if (indexed.count(kind) == 0 || index.empty()) return false;
    // One leading minus is allowed, and at least one digit must follow it: "shop,-1" passes, while
    // "shop,-" leaves `start` equal to the size and fails. Plain kinds were refused a line
    // earlier, so "stat,1" is bad too.
    std::size_t start = index[0] == '-' ? 1 : 0;
    return start < index.size() && std::all_of(index.begin() + static_cast<long>(start), index.end(), ::isdigit);
}

// The order matters: CheckCollectibles compares it with the order in which the kinds first appear
// in EquipInfo. The same list also serves as the set of kinds a transcend row may name.
const std::vector<std::string> kEquipKinds = {"staff", "book", "hat", "glove", "robe", "ring", "necklace", "earring"};

// ---- stats -----------------------------------------------------------------------------

void CheckStats(Problems& p, const GameData::Tables& t) {
    // The needed keys are a minimum. Further stats may be added to a sheet without touching these
    // lists, but removing or renaming a listed one is reported.
    Keys(p, t.startStat, "StartStat", {"atk", "hp", "def", "penet", "hpRegen", "goldRatio", "promotionRate"});
    Keys(p, t.statInfo, "StatInfo",
         {"atk", "hp", "def", "penet", "hpRegen", "atk_vol", "criRate_1", "criRate_2", "criRate_3", "criRate_4",
          "criDmg_1", "criDmg_2", "criDmg_3", "criDmg_4"});
    for (std::size_t i = 0; i < t.statInfo.size(); ++i) {
        const auto& row = t.statInfo[i];
        p.Expect(row.maxlv > 0, At("StatInfo", i), "maxlv must be positive");
        // One gate reads "level exactly 2000", the others read maxlv: they agree only at 2000.
        if (row.statType.rfind("criRate_", 0) == 0)
            p.Expect(row.maxlv == 2000, At("StatInfo", i), "a crit-rate row's maxlv must be 2000");
    }
    Keys(p, t.advStatInfo, "AdvStatInfo", {"adv_atk", "adv_hp", "adv_def", "adv_heal", "adv_penet"});
    for (std::size_t i = 0; i < t.advStatInfo.size(); ++i) {
        const auto& a = t.advStatInfo[i];
        // The caps are separate columns, the first of them without a number, so they are gathered
        // into an array to compare neighbours in a loop.
        const int caps[40] = {a.maxlv,   a.maxlv2,  a.maxlv3,  a.maxlv4,  a.maxlv5,  a.maxlv6,  a.maxlv7,  a.maxlv8,
                              a.maxlv9,  a.maxlv10, a.maxlv11, a.maxlv12, a.maxlv13, a.maxlv14, a.maxlv15, a.maxlv16,
                              a.maxlv17, a.maxlv18, a.maxlv19, a.maxlv20, a.maxlv21, a.maxlv22, a.maxlv23, a.maxlv24,
                              a.maxlv25, a.maxlv26, a.maxlv27, a.maxlv28, a.maxlv29, a.maxlv30, a.maxlv31, a.maxlv32,
                              a.maxlv33, a.maxlv34, a.maxlv35, a.maxlv36, a.maxlv37, a.maxlv38, a.maxlv39, a.maxlv40};
        // The first cap must be above 0 and each next one strictly larger, which makes the whole
        // row positive. Two equal caps would give a tier with no levels in it, and they fail.
        bool rising = caps[0] > 0;
        for (int k = 1; k < 40; ++k) rising = rising && caps[k] > caps[k - 1];
        p.Expect(rising, At("AdvStatInfo", i), "the 40 level caps must rise");
        const float rates[20] = {a.growthPriceRate,   a.growthPriceRate2,  a.growthPriceRate3,  a.growthPriceRate4,
                                 a.growthPriceRate5,  a.growthPriceRate6,  a.growthPriceRate7,  a.growthPriceRate8,
                                 a.growthPriceRate9,  a.growthPriceRate10, a.growthPriceRate11, a.growthPriceRate12,
                                 a.growthPriceRate13, a.growthPriceRate14, a.growthPriceRate15, a.growthPriceRate16,
                                 a.growthPriceRate17, a.growthPriceRate18, a.growthPriceRate19, a.growthPriceRate20};
        // The growth rates must be strictly above 1, so a rate of exactly 1, which would leave a
        // price unchanged by growth, fails as well.
        bool priced = a.fixGrowthPriceRate > 1 && a.startPrice > 0 && a.startPrice8 > 0;
        for (float rate : rates) priced = priced && rate > 1;
        p.Expect(priced, At("AdvStatInfo", i), "every tier needs a price and a growth rate above 1");
        p.Expect(a.growthValueRate > 1, At("AdvStatInfo", i), "growthValueRate must be above 1");
    }
    Keys(p, t.levelStatInfo, "LevelStatInfo", {"atk", "hp", "def", "hpRegen", "penet", "extraDmg", "bossDmg", "goldRatio"});
    for (std::size_t i = 0; i < t.levelStatInfo.size(); ++i)
        p.Expect(t.levelStatInfo[i].price > 0 && t.levelStatInfo[i].maxlv > 0, At("LevelStatInfo", i),
                 "price and maxlv must be positive");
    Keys(p, t.promotionStatInfo, "PromotionStatInfo", {"atk", "hp", "basicDmg", "skillDmg", "extraDmg", "bossDmg"});
    for (std::size_t i = 0; i < t.promotionStatInfo.size(); ++i)
        p.Expect(t.promotionStatInfo[i].price >= 10, At("PromotionStatInfo", i), "price must be at least 10");

    p.Rows(t.hextechAbility, "HextechAbility", 7);
    for (std::size_t i = 0; i < t.hextechAbility.size(); ++i) {
        // The stored index repeats the row position, so inserting or sorting rows without
        // renumbering them shows up here.
        p.Expect(t.hextechAbility[i].index == static_cast<int>(i), At("HextechAbility", i), "index must equal the row");
        // Grades run from 0 to 4, so a lookup by the highest grade needs five values. More are
        // allowed.
        p.Expect(t.hextechAbility[i].statValues.size() >= 5, At("HextechAbility", i), "needs a value per grade 0-4");
    }
    p.Rows(t.hextechStatInfo, "HextechStatInfo", 150);

    // Position gives these rows their meaning, so the stats are compared slot by slot instead of
    // with Keys. Swapping two rows is a problem even though the set of stats stays the same.
    static const std::vector<std::string> randomOrder = {"addAtk", "addHp", "penetration", "def", "extraDmg",
                                                         "bossDmg", "expRatio", "goldRatio"};
    p.Rows(t.randomStatInfo, "RandomStatInfo", randomOrder.size());
    // A wrong row count has been reported by now but did not stop the check. The smaller size
    // keeps the loop inside both lists.
    for (std::size_t i = 0; i < std::min(t.randomStatInfo.size(), randomOrder.size()); ++i) {
        const auto& row = t.randomStatInfo[i];
        p.Expect(row.stat == randomOrder[i], At("RandomStatInfo", i), "stat must be " + Q(randomOrder[i]));
        p.Expect(row.minValue <= row.maxValue, At("RandomStatInfo", i), "minValue above maxValue");
    }
    p.Rows(t.randomStatLockInfo, "RandomStatLockInfo", 600);
    for (std::size_t i = 0; i < t.randomStatLockInfo.size(); ++i) {
        const auto& row = t.randomStatLockInfo[i];
        p.Expect(row.rate >= 1 && row.price >= 1, At("RandomStatLockInfo", i), "rate and price must be positive");
        // The bound follows the current size of TowerInfo: with 300 floors a towerIndex of 300
        // passes and 301 fails. Shortening the tower can thus break rows in this sheet.
        p.Expect(row.towerIndex <= static_cast<int>(t.towerInfo.size()), At("RandomStatLockInfo", i),
                 "towerIndex beyond the last tower floor");
    }
    p.AtLeast(t.collectionInfo, "CollectionInfo", 1);
    for (std::size_t i = 0; i < t.collectionInfo.size(); ++i)
        p.Expect(t.collectionInfo[i].exp > 0 && t.collectionInfo[i].ability >= 1, At("CollectionInfo", i),
                 "exp must be positive and ability at least 1");
    // These stats use their own spelling: "heal" belongs here, where StatInfo has "hpRegen".
    p.Rows(t.collectionStatType, "CollectionStatType", 30);
    static const std::set<std::string> collectionStats = {"atk", "hp", "heal", "def", "penet"};
    for (std::size_t i = 0; i < t.collectionStatType.size(); ++i)
        p.Expect(collectionStats.count(t.collectionStatType[i].stat) == 1, At("CollectionStatType", i),
                 "unknown stat " + Q(t.collectionStatType[i].stat));

    p.Rows(t.skillInfo, "SkillInfo", 14);
    for (std::size_t i = 0; i < t.skillInfo.size(); ++i) {
        const auto& row = t.skillInfo[i];
        std::string where = At("SkillInfo", i);
        // The card fills skillInfo with {0} this level's value, {1} the next one's, {2} a constant.
        p.Expect(Placeholders(row.skillInfo) == std::set<int>{0, 1}, where, "skillInfo must use {0} and {1} only");
        p.Expect(Placeholders(row.skillInfo2) == std::set<int>{0}, where, "skillInfo2 must use {0} only");
        // Strictly rising, so two equal maximum levels in a row are refused too.
        p.Expect(row.maxLevel < row.maxLevel2 && row.maxLevel2 < row.maxLevel3 && row.maxLevel3 < row.maxLevel4 &&
                     row.maxLevel4 < row.maxLevel5,
                 where, "maxLevel .. maxLevel5 must rise");
        // Row i here and row i of TranscendSkillInfo describe the same skill. The guards are
        // needed because that sheet's size and lists are only checked further down, and calling
        // back() on an empty list is undefined.
        if (i < t.transcendSkillInfo.size() && !t.transcendSkillInfo[i].lockLevel.empty())
            p.Expect(row.maxLevel == t.transcendSkillInfo[i].lockLevel.back(), where,
                     "maxLevel must equal the last lockLevel of its transcend row");
    }
    p.Rows(t.summonSkillInfo, "SummonSkillInfo", 14);
    for (std::size_t i = 0; i < t.summonSkillInfo.size(); ++i) {
        const auto& row = t.summonSkillInfo[i];
        std::string where = At("SummonSkillInfo", i);
        // Row 0 has no predecessor, so the comparison starts with row 1. Equal neighbours fail as
        // well.
        if (i > 0) p.Expect(row.sumLevel > t.summonSkillInfo[i - 1].sumLevel, where, "sumLevel must rise");
        p.Expect(row.equipIndex >= 0 && row.equipIndex < 40, where, "equipIndex outside 0-39");
        p.Expect(Placeholders(row.skillInfo) == std::set<int>{0, 1}, where, "skillInfo must use {0} and {1} only");
        p.Expect(Placeholders(row.skillInfo2) == std::set<int>{0}, where, "skillInfo2 must use {0} only");
    }
    p.Rows(t.transcendSkillInfo, "TranscendSkillInfo", 14);
    for (std::size_t i = 0; i < t.transcendSkillInfo.size(); ++i) {
        const auto& row = t.transcendSkillInfo[i];
        std::string where = At("TranscendSkillInfo", i);
        // One lock more than there are steps. A row with maxLevel 3 needs four lockLevel entries,
        // say 0, 100, 200 and 300, but three equipIndexs. The SkillInfo row beside it must then
        // have maxLevel 300, the last lock.
        p.Expect(row.lockLevel.size() == static_cast<std::size_t>(row.maxLevel) + 1, where, "lockLevel needs maxLevel + 1 entries");
        // is_sorted accepts equal neighbours, so adjacent_find has to rule them out: 0, 100, 100
        // is sorted but still fails.
        p.Expect(std::is_sorted(row.lockLevel.begin(), row.lockLevel.end()) &&
                     std::adjacent_find(row.lockLevel.begin(), row.lockLevel.end()) == row.lockLevel.end(),
                 where, "lockLevel must rise");
        p.Expect(row.equipIndexs.size() == static_cast<std::size_t>(row.maxLevel), where,
                 "equipIndexs needs one entry per step");
        p.Expect(row.skillInfo.size() == 3, where, "skillInfo needs the texts of levels 1-3");
        p.Expect(!row.equipTypes.empty(), where, "equipTypes is empty");
        // An empty list would pass this loop in silence, which is why emptiness has a check of its
        // own above.
        for (const std::string& kind : row.equipTypes)
            p.Expect(std::find(kEquipKinds.begin(), kEquipKinds.end(), kind) != kEquipKinds.end(), where,
                     "unknown equipment kind " + Q(kind));
    }
}

// ---- collectibles ----------------------------------------------------------------------

void SixGates(Problems& p, const std::vector<int>& gates, int limit, const std::string& where) {
    // The size decides whether the loop runs at all, so a list with fewer than six entries is
    // never indexed.
    bool ok = gates.size() == 6;
    for (std::size_t k = 0; ok && k < 6; ++k) ok = gates[k] > 0 && (k == 0 || gates[k] > gates[k - 1]);
    // `ok` comes first so that gates[5] is read only from a full list. Gates 10, 20, 30, 40, 50,
    // 60 pass with a limit of 61, but not with 60: the last gate must lie below the limit.
    p.Expect(ok && gates[5] < limit, where, "advUpLevel needs six rising levels above 0 and below limitLv");
}

// Row 0 neutral, thresholds rising, and the last one out of reach of the highest total level.
template <class T>
void Tiers(Problems& p, const std::vector<T>& table, const std::string& sheet, long maxTotal) {
    p.AtLeast(table, sheet, 2);
    // The missing rows are already reported, and both table[0] and table.back() below need at
    // least one row.
    if (table.empty()) return;
    p.Expect(table[0].abilityValue == 0, sheet, "row 0 must be neutral (abilityValue 0)");
    for (std::size_t i = 1; i < table.size(); ++i)
        p.Expect(table[i].sumLv > table[i - 1].sumLv, At(sheet, i), "sumLv must rise");
    // If the highest total is 4000, a last sumLv of 4000 fails and 4001 passes. Raising a limitLv
    // or adding items raises that total, so the threshold row may have to move with them.
    p.Expect(table.back().sumLv > maxTotal, sheet,
             "the last sumLv " + std::to_string(table.back().sumLv) + " is reachable (highest total " +
                 std::to_string(maxTotal) + ")");
}

// Shared by the pet and aura sheets. They differ in the name of the stone column, passed as a
// pointer to member, and in the rows that give stones; both bounds are inclusive and count from 0.
template <class T>
void Companions(Problems& p, const std::vector<T>& table, const std::string& sheet, int firstStone, int lastStone,
                double T::*stones) {
    p.Rows(table, sheet, 32);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const T& row = table[i];
        std::string where = At(sheet, i);
        p.Expect(row.materialCount == 4, where, "materialCount must be 4");
        SixGates(p, row.advUpLevel, row.limitLv, where);
        bool decomposable = static_cast<int>(i) >= firstStone && static_cast<int>(i) <= lastStone;
        // Comparing the two booleans checks both directions at once. With rows 16 to 27, a stone
        // count of 0 in row 20 fails, and so does a count of 1 in row 15.
        p.Expect((row.*stones > 0) == decomposable, where,
                 "stones per copy must be above 0 exactly for rows " + std::to_string(firstStone) + "-" +
                     std::to_string(lastStone));
    }
}

// The total level reached when each row stands at its limit: three rows limited to 100, 100 and
// 200 give 400. Tiers uses it as the highest total a player can reach.
template <class T>
long LimitTotal(const std::vector<T>& rows) {
    long total = 0;
    for (const T& row : rows) total += row.limitLv;
    return total;
}

void CheckCollectibles(Problems& p, const GameData::Tables& t) {
    // The rows are copied into one list per kind. Row positions below are therefore positions
    // within a kind, not in the sheet, and the same lists supply the level totals for the
    // reinforce tiers later.
    std::map<std::string, std::vector<EquipInfoObj>> byKind;
    std::vector<std::string> order;
    for (const auto& row : t.equipInfo) {
        // This test must come before the line below, where operator[] creates the entry. After
        // that each kind would count as seen and `order` would stay empty.
        if (byKind.count(row.equipType) == 0) order.push_back(row.equipType);
        byKind[row.equipType].push_back(row);
    }
    // `order` holds each kind once, at its first appearance, so an unknown kind or a missing one
    // fails this comparison just as a wrong order does.
    p.Expect(order == kEquipKinds, "EquipInfo", "kinds must come in the order staff, book, hat, glove, robe, ring, necklace, earring");
    for (const std::string& kind : kEquipKinds) {
        // For a kind with no rows, operator[] creates an empty list, so the size check reports 0
        // rows and the row loop is skipped.
        const auto& rows = byKind[kind];
        // Staff and book have four items more, at positions 40 to 43. The stone and ether rules
        // below treat those positions separately.
        std::size_t need = kind == "staff" || kind == "book" ? 44 : 40;
        p.Expect(rows.size() == need, "EquipInfo", Q(kind) + " has " + std::to_string(rows.size()) + " rows, needs " + std::to_string(need));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& row = rows[i];
            std::string where = "EquipInfo " + kind + "[" + std::to_string(i) + "]";
            p.Expect(row.index == static_cast<int>(i), where, "index must equal the position in its kind");
            p.Expect(row.materialCount == 4, where, "materialCount must be 4");
            // The whole list is compared, so its length is fixed as well: six doubling values, as
            // many as the gates in advUpLevel.
            p.Expect(row.advenceUp == std::vector<int>{2, 4, 8, 16, 32, 64}, where, "advenceUp must be 2, 4, ... 64");
            p.Expect(row.advenceUpCount.size() == 2, where, "advenceUpCount needs two entries");
            SixGates(p, row.advUpLevel, row.limitLv, where);
            // The grade is derived from the position within the kind, so a moved row needs the
            // grade of its new band.
            p.Expect(row.equipGrade == EquipBand::Grade(static_cast<int>(i)), where,
                     "equipGrade " + Q(row.equipGrade) + " must be its band's " + Q(EquipBand::Grade(static_cast<int>(i))));
            bool decomposable = i >= 24 && i < 40;
            // Outside positions 24 to 39 the count must be exactly 0, so a negative value is
            // reported too.
            p.Expect(decomposable ? row.stoneCount > 0 : row.stoneCount == 0, where,
                     "stoneCount must be 0 exactly for items 0-23 and 40-43, above 0 for 24-39");
            // An equality of two conditions: item 40 without ether fails, and so does item 39 with
            // some.
            p.Expect((row.etherCount > 0) == (i >= 40), where, "etherCount must be above 0 exactly for items 40-43");
            // A dash marks a row without a second effect. Its two numbers must then be 0, so no
            // leftover value stays behind the dash.
            if (row.ownStat2 == "-")
                p.Expect(row.ownValue2 == 0 && row.ownAddValue2 == 0, where, "a row without a second effect has its values 0");
            if (i >= 36) p.Expect(row.ownAddValue >= 1, where, "a top-grade own factor must be at least 1");
        }
    }
    // The two sheets share the 32-row layout, but stones start at row 16 for pets and at row 20
    // for auras. Both ranges end at row 27, so rows 28 to 31 must have none.
    Companions(p, t.petInfo, "PetInfo", 16, 27, &PetInfoObj::petStoneCount);
    Companions(p, t.auraInfo, "AuraInfo", 20, 27, &AuraInfoObj::auraStoneCount);
    for (std::size_t i = 0; i < t.petInfo.size(); ++i)
        p.Expect(t.petInfo[i].useValue >= 1 && t.petInfo[i].ownAddValue2 >= 1, At("PetInfo", i),
                 "an equipped pet's use value and its second factor must be at least 1");

    // byKind is filled by now, which the totals rely on. Calling this before the grouping loop
    // would give a total of 0 and make the reach test nearly meaningless.
    Tiers(p, t.equipReinforceInfo, "EquipReinforceInfo", LimitTotal(byKind["staff"]));
    // One tier sheet serves several kinds, so its last threshold must beat the largest of their
    // totals, not their sum. With hat at 4000, glove at 4200 and robe at 4100, the last sumLv must
    // exceed 4200.
    long hat = 0, cri = 0;
    for (const char* k : {"hat", "glove", "robe"}) hat = std::max(hat, LimitTotal(byKind[k]));
    for (const char* k : {"book", "ring", "necklace", "earring"}) cri = std::max(cri, LimitTotal(byKind[k]));
    Tiers(p, t.nomalEquipReinforceInfo, "NomalEquipReinforceInfo", hat);
    Tiers(p, t.criEquipReinforceInfo, "CriEquipReinforceInfo", cri);
    Tiers(p, t.petReinforceInfo, "PetReinforceInfo", LimitTotal(t.petInfo));
    Tiers(p, t.auraReinforceInfo, "AuraReinforceInfo", LimitTotal(t.auraInfo));

    p.Rows(t.nomalRelicInfo, "NomalRelicInfo", 9);
    p.Rows(t.advRelicInfo, "AdvRelicInfo", 9);
    p.Rows(t.hextechRelicInfo, "HextechRelicInfo", 7);
    // One row per tier that can rise: the screen shows the row count as the top tier.
    p.Rows(t.advRelicReinforceInfo, "AdvRelicReinforceInfo", 5);
    p.Rows(t.hextechRelicReinforceInfo, "HextechRelicReinforceInfo", 10);
    // The tier test compares the level sum for equality, so only these values keep every tier reachable.
    for (std::size_t i = 0; i < t.advRelicReinforceInfo.size(); ++i)
        p.Expect(t.advRelicReinforceInfo[i].max_value == 900 * static_cast<int>(i + 1), At("AdvRelicReinforceInfo", i),
                 "max_value must be 900 x (row + 1)");
    // Row 0 needs 700, row 1 needs 1400, and the last of the ten rows 7000. These steps differ
    // from the 900 of the sheet above.
    for (std::size_t i = 0; i < t.hextechRelicReinforceInfo.size(); ++i)
        p.Expect(t.hextechRelicReinforceInfo[i].max_value == 700 * static_cast<int>(i + 1),
                 At("HextechRelicReinforceInfo", i), "max_value must be 700 x (row + 1)");

    p.Rows(t.costumeInfo, "CostumeInfo", 17);
    if (!t.costumeInfo.empty()) p.Expect(t.costumeInfo[0].name == "0", "CostumeInfo[0]", "the costume every account owns must be named \"0\"");
    // Checks sheets whose names double as item codes, made of a prefix and a running number that
    // starts at `first`. The lambda is generic because each sheet has its own row type.
    auto names = [&](const auto& table, const std::string& sheet, std::size_t rows, const std::string& prefix, int first) {
        p.Rows(table, sheet, rows);
        for (std::size_t i = 0; i < table.size(); ++i)
            p.Expect(table[i].name == prefix + std::to_string(first + static_cast<int>(i)), At(sheet, i),
                     "name must be " + Q(prefix + std::to_string(first + static_cast<int>(i))) + " (its item code)");
    };
    names(t.skinInfo, "SkinInfo", 3, "skin", 0);
    // Numbering starts at 1 here, so row 0 is "event1" and row 7 is "event8". The other two sheets
    // start at 0.
    names(t.eventSkinInfo, "EventSkinInfo", 8, "event", 1);
    names(t.oldCostumeInfo, "OldCostumeInfo", 5, "old", 0);
}

// ---- dungeons --------------------------------------------------------------------------

template <class T>
void Levels(Problems& p, const std::vector<T>& table, const std::string& sheet) {
    p.AtLeast(table, sheet, 1);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The dungeon sheets have different columns, so each rule is compiled in only where the
        // row type has the member. Renaming a column therefore removes its check without a compile
        // error, and the name has to be changed here too.
        if constexpr (requires { table[i].clearCount; })
            p.Expect(table[i].clearCount > 0, At(sheet, i), "clearCount must be positive");
        if constexpr (requires { table[i].clearTime; })
            p.Expect(table[i].clearTime > 0, At(sheet, i), "clearTime must be positive");
        if constexpr (requires { table[i].floorIndex; })
            p.Expect(table[i].floorIndex >= 1 && table[i].floorIndex <= 3, At(sheet, i), "floorIndex outside 1-3");
        if constexpr (requires { table[i].goods_type; }) Code(p, table[i].goods_type, At(sheet, i));
        if constexpr (requires { table[i].goods_type1; }) Code(p, table[i].goods_type1, At(sheet, i));
        if constexpr (requires { table[i].goods_type2; }) Code(p, table[i].goods_type2, At(sheet, i));
        // In these sheets goodsType is a list that runs parallel to goods_count, so equal lengths
        // are needed before a code can be matched with its amount.
        if constexpr (requires { table[i].goodsType; }) {
            p.Expect(table[i].goodsType.size() == table[i].goods_count.size(), At(sheet, i), "rewards must pair up");
            for (const std::string& code : table[i].goodsType) Code(p, code, At(sheet, i));
        }
    }
}

void CheckDungeons(Problems& p, const GameData::Tables& t) {
    Levels(p, t.dungeonStoneInfo, "DungeonStoneInfo");
    Levels(p, t.dungeonSummonInfo, "DungeonSummonInfo");
    Levels(p, t.dungeonSkillInfo, "DungeonSkillInfo");
    Levels(p, t.goldDungeonInfo, "GoldDungeonInfo");
    Levels(p, t.dungeonAuraInfo, "DungeonAuraInfo");
    Levels(p, t.hextechDungeonInfo, "HextechDungeonInfo");
    Levels(p, t.towerInfo, "TowerInfo");
    Levels(p, t.hextechTowerInfo, "HextechTowerInfo");
    Levels(p, t.guildDungeonInfo, "GuildDungeonInfo");
    // The minimum comes first because the general check below asks for just one row. An empty
    // sheet is reported by both.
    p.AtLeast(t.worldBossInfo, "WorldBossInfo", 59);
    Levels(p, t.worldBossInfo, "WorldBossInfo");
    for (std::size_t i = 0; i < t.worldBossInfo.size(); ++i) {
        p.Expect(t.worldBossInfo[i].hpCount > 0, At("WorldBossInfo", i), "hpCount must be positive");
        if (i > 0)
            p.Expect(t.worldBossInfo[i].abilityIndex > t.worldBossInfo[i - 1].abilityIndex, At("WorldBossInfo", i),
                     "abilityIndex must rise (the boss's hit points order the tiers)");
    }
    // The costume given by a promotion is looked up among the CostumeInfo names, not among the
    // item codes, so a new reward costume must be added to that sheet first.
    std::set<std::string> costumes;
    for (const auto& c : t.costumeInfo) costumes.insert(c.name);
    p.AtLeast(t.promotionInfo, "PromotionInfo", 1);
    for (std::size_t i = 0; i < t.promotionInfo.size(); ++i) {
        const auto& row = t.promotionInfo[i];
        std::string where = At("PromotionInfo", i);
        // Counted from 1, unlike the mission sheets, where the index equals the row: the first
        // promotion row has index 1.
        p.Expect(row.index == static_cast<int>(i) + 1, where, "index must be the circle number, row + 1");
        p.Expect(row.hpCount > 0, where, "hpCount must be positive");
        if (i == 0) p.Expect(row.abilityRate == 1.0f, where, "the first circle's abilityRate must be 1 (neutral)");
        // With the first rate fixed at 1, strict rising puts each later rate above 1.
        if (i > 0) p.Expect(row.abilityRate > t.promotionInfo[i - 1].abilityRate, where, "abilityRate must rise");
        // One or two entries, and their positions have different meanings: the first is an item
        // code, an optional second one a costume name. The guards below keep each position from
        // being read when it is absent.
        p.Expect(!row.goods_types.empty() && row.goods_types.size() <= 2, where, "goods_types needs an item code and at most a costume");
        if (!row.goods_types.empty()) Code(p, row.goods_types[0], where);
        if (row.goods_types.size() == 2)
            p.Expect(costumes.count(row.goods_types[1]) == 1, where, "costume " + Q(row.goods_types[1]) + " is not in CostumeInfo");
    }
}

// ---- missions, passes and shop ---------------------------------------------------------

template <class T>
void Missions(Problems& p, const std::vector<T>& table, const std::string& sheet, std::size_t rows) {
    // The count is exact, so adding a mission to a sheet means changing the number passed in by
    // CheckMissionsAndShop as well.
    p.Rows(table, sheet, rows);
    for (std::size_t i = 0; i < table.size(); ++i) {
        p.Expect(table[i].index == static_cast<int>(i), At(sheet, i), "index must equal the row");
        p.Expect(table[i].goal > 0, At(sheet, i), "goal must be positive");
        p.Expect(ValidPath(table[i].path), At(sheet, i), "bad deep link " + Q(table[i].path));
        Code(p, table[i].goodsType, At(sheet, i));
    }
}

void CheckMissionsAndShop(Problems& p, const GameData::Tables& t) {
    Missions(p, t.dailyMission, "DailyMission", 6);
    Missions(p, t.weeklyMission, "WeeklyMission", 6);
    Missions(p, t.repeatMission, "RepeatMission", 7);
    Missions(p, t.guildMission, "GuildMission", 9);
    p.Rows(t.attendanceInfo, "AttendanceInfo", 30);
    for (std::size_t i = 0; i < t.attendanceInfo.size(); ++i) Code(p, t.attendanceInfo[i].itemCode, At("AttendanceInfo", i));
    p.Rows(t.eventAttendanceInfo, "EventAttendanceInfo", 14);
    p.Rows(t.eventAttendanceInfo2, "EventAttendanceInfo2", 14);

    // pageRows counts the rows of each page and pages holds the page count per type. Both are
    // filled in this loop, and the shop check further down uses `pages` to know which pass
    // products must exist.
    std::map<std::pair<std::string, int>, int> pageRows;
    std::map<std::string, int> pages;
    for (std::size_t i = 0; i < t.battlePass2.size(); ++i) {
        const auto& row = t.battlePass2[i];
        std::string where = At("BattlePass2", i);
        bool newbie = row.type == "newbie";
        p.Expect(row.type == "level" || row.type == "stage" || newbie, where, "unknown type " + Q(row.type));
        // The limits fit ten rows to a page: 10 pages and 100 rows for newbie, 100 pages and 1000
        // rows for the other types. Raising one without the other would break that match.
        p.Expect(row.index >= 0 && row.index < (newbie ? 100 : 1000), where, "index beyond the claim flags");
        p.Expect(row.pass_level >= 0 && row.pass_level < (newbie ? 10 : 100), where, "page beyond the purchase flags");
        ++pageRows[{row.type, row.pass_level}];
        // Pages count from 0, so the number of pages is the highest one plus 1: a pass_level of 11
        // makes at least 12.
        pages[row.type] = std::max(pages[row.type], row.pass_level + 1);
        Code(p, row.free_item_type, where);
        Code(p, row.buy_item_type, where);
    }
    for (const auto& [page, count] : pageRows)
        p.Expect(count == 10, "BattlePass2", Q(page.first) + " page " + std::to_string(page.second) + " has " +
                                                 std::to_string(count) + " rows, needs 10");

    static const std::set<std::string> buyTypes = {"day", "week", "month", "limit", ""};
    static const std::set<std::string> goods = {"dia", "mileage", "ruby", "event_item", "guild_coin", "ad_free"};
    // The maps point into t.purchaseInfo instead of copying rows, which holds because the tables
    // are const here and outlive this function.
    std::map<int, const PurchaseInfoObj*> byIndex;
    std::map<std::string, const PurchaseInfoObj*> byCode;
    bool eventPack = false;
    for (std::size_t i = 0; i < t.purchaseInfo.size(); ++i) {
        const auto& row = t.purchaseInfo[i];
        std::string where = At("PurchaseInfo", i);
        // emplace leaves an existing entry alone and returns false in `second`, so the first row
        // with an index is kept and the repeat is reported.
        p.Expect(byIndex.emplace(row.index, &row).second, where, "index " + std::to_string(row.index) + " is used twice");
        byCode.emplace(row.itemCode, &row);
        p.Expect(buyTypes.count(row.buy_type) == 1, where, "unknown buy_type " + Q(row.buy_type));
        p.Expect(goods.count(row.use_goods) == 1, where, "unknown use_goods " + Q(row.use_goods));
        p.Expect(row.purchas_type == "one" || row.purchas_type == "package", where, "unknown purchas_type " + Q(row.purchas_type));
        p.Expect(!row.itemType.empty() && row.itemType.size() == row.itemCount.size(), where, "contents must pair up");
        for (const std::string& code : row.itemType) Code(p, code, where);
        eventPack = eventPack || row.itemCode.find("event_pack") != std::string::npos;
    }
    // Uses count and not operator[], so asking for a missing row does not add a null entry to the
    // map.
    auto rowAt = [&](int index, const std::string& why) {
        p.Expect(byIndex.count(index) == 1, "PurchaseInfo", "row " + std::to_string(index) + " (" + why + ") is missing");
    };
    for (int i = 101; i <= 111; ++i) {
        rowAt(i, "ad row");
        // The test for presence has to stay: for a missing row operator[] would insert a null
        // pointer, and reading use_goods through it would crash the check instead of reporting the
        // gap.
        if (byIndex.count(i)) p.Expect(byIndex[i]->use_goods == "ad_free", "PurchaseInfo", "row " + std::to_string(i) + " must be paid with an ad");
    }
    for (int i = 604; i <= 606; ++i) rowAt(i, "chat portrait");
    for (int i = 5128; i <= 5131; ++i) rowAt(i, "package given back by the reset");
    for (int i = 0; i < 6; ++i)
        p.Expect(byCode.count("ruby_" + std::to_string(i)) == 1, "PurchaseInfo", "ruby pack \"ruby_" + std::to_string(i) + "\" is missing");
    p.Expect(byCode.count("ad_free") == 1, "PurchaseInfo", "the ad-removal product \"ad_free\" is missing");
    p.Expect(eventPack, "PurchaseInfo", "no event_pack rows for the key package reset");
    // Ties the pass pages to the shop. If the level rows reach pass_level 2, the products
    // new_level_pass_0, new_level_pass_1 and new_level_pass_2 must exist. A type without rows has
    // 0 pages and needs none.
    for (const auto& [kind, prefix] : std::vector<std::pair<std::string, std::string>>{
             {"level", "new_level_pass_"}, {"stage", "new_stage_pass_"}, {"newbie", "new_newbie_pass_"}})
        for (int page = 0; page < pages[kind]; ++page) {
            auto it = byCode.find(prefix + std::to_string(page));
            // The test against end() comes first, so a missing product is never dereferenced.
            // sub_index must repeat the page number, and the contents need at least two entries.
            bool ok = it != byCode.end() && it->second->sub_index == page && it->second->itemType.size() >= 2;
            p.Expect(ok, "PurchaseInfo", "pass product " + Q(prefix + std::to_string(page)) +
                                             " is missing, or its sub_index is not the page, or it has no reward item");
        }

    // Track names are not item codes and may be spelled differently: the potion is
    // "hextech_potion" here but "hextechPotion" in ItemCodes.
    static const std::vector<std::string> tracks = {"stage", "reinforceStone", "summonStone", "soulStone",
                                                    "dragonExtract", "gatcha_staff", "gatcha_book", "gatcha_hat",
                                                    "gatcha_glove", "gatcha_robe", "gatcha_ring", "gatcha_necklace",
                                                    "dice", "gatcha_earring", "gatcha_aura", "hextech_potion"};
    for (const std::string& track : tracks) {
        // Levels are gathered in sheet order and compared as a list, so a gap, a repeat or a wrong
        // order fails. Rows of different tracks may be mixed, because each pass picks out its own.
        std::vector<int> levels;
        for (const auto& row : t.timePackage)
            if (row.type == track) levels.push_back(row.level);
        p.Expect(levels == std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "TimePackage",
                 "track " + Q(track) + " needs exactly ten rows of levels 1 to 10");
    }
}

// ---- guides and unlocks ----------------------------------------------------------------

void CheckGuides(Problems& p, const GameData::Tables& t) {
    p.AtLeast(t.tutorial, "Tutorial", 96);          // the fast-stage pointer shows at mission 95
    p.AtLeast(t.newTutorial, "NewTutorial", 94);    // ... and at 93 for new accounts
    for (std::size_t i = 0; i < t.tutorial.size(); ++i) {
        p.Expect(t.tutorial[i].index == static_cast<int>(i) + 1 && t.tutorial[i].goal > 0, At("Tutorial", i), "index must be row + 1, goal positive");
        p.Expect(ValidPath(t.tutorial[i].path), At("Tutorial", i), "bad deep link " + Q(t.tutorial[i].path));
        Code(p, t.tutorial[i].goodsType, At("Tutorial", i));
    }
    for (std::size_t i = 0; i < t.newTutorial.size(); ++i) {
        const auto& row = t.newTutorial[i];
        p.Expect(row.index == static_cast<int>(i) + 1 && row.goal > 0, At("NewTutorial", i), "index must be row + 1, goal positive");
        // A new-account guide step can give several rewards, so its codes and amounts are parallel
        // lists, while a Tutorial row has a single code.
        p.Expect(row.goodsType.size() == row.goodsCount.size(), At("NewTutorial", i), "rewards must pair up");
        p.Expect(ValidPath(row.path), At("NewTutorial", i), "bad deep link " + Q(row.path));
        for (const std::string& code : row.goodsType) Code(p, code, At("NewTutorial", i));
    }

    // Rules are grouped by key in sheet order, and the position within a group carries meaning
    // below, as with relic tab 2. The pointers lead into t.unlockInfo, which is not changed here.
    std::map<std::string, std::vector<const UnlockInfoObj*>> groups;
    for (const auto& row : t.unlockInfo) groups[row.key].push_back(&row);
    p.Expect(groups["activeSkill"].size() == 14, "UnlockInfo", "\"activeSkill\" needs 14 rows");
    const std::pair<const char*, std::size_t> least[] = {{"menu", 14}, {"ability", 3}, {"relic", 3}, {"dungeon", 6}, {"dungeon_challenge", 4}};
    for (const auto& [group, need] : least)
        for (const std::string suffix : {"", "1"}) {
            std::string key = group + suffix;
            // A missing group is created empty by operator[], so it is reported as having 0 rows
            // and the loop below does nothing. References into a std::map stay valid when later
            // keys are added.
            const auto& rows = groups[key];
            p.Expect(rows.size() >= need, "UnlockInfo", Q(key) + " has " + std::to_string(rows.size()) +
                                                            " rows, needs at least " + std::to_string(need));
            // The plain keys are measured against Tutorial and those ending in "1" against
            // NewTutorial. For the empty suffix, suffix[0] is the terminating zero character,
            // which std::string allows to be read.
            std::size_t guideRows = suffix[0] == '1' ? t.newTutorial.size() : t.tutorial.size();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const auto& rule = *rows[i];
                // rfind with start 0 is a prefix test, so it covers both "ability" and "ability1".
                if (key.rfind("ability", 0) == 0)
                    p.Expect(rule.type == "tutorial" || rule.type == "adv_ability", "UnlockInfo " + key,
                             "type must be \"tutorial\" or \"adv_ability\", is " + Q(rule.type));
                // Two sorts of rule do not hold a guide mission number and are left out of the
                // range test: ability rows of type "adv_ability", and the third relic row.
                bool guide = !(key.rfind("ability", 0) == 0 && rule.type == "adv_ability") &&
                             !(key.rfind("relic", 0) == 0 && i == 2);     // relic tab 2: awakening level
                // Guide indexes start at 1, and the bound allows one more than the last: with 96
                // rows, values from 0 to 97 pass, while 98 and -1 are reported. Shortening a guide
                // can thus make existing unlock rules fail.
                if (guide)
                    p.Expect(rule._value >= 0 && rule._value <= static_cast<int>(guideRows) + 1,
                             "UnlockInfo " + key + "[" + std::to_string(i) + "]",
                             "guide mission " + std::to_string(rule._value) + " is never reached");
            }
        }
}

}  // namespace

// Runs each section even when an earlier one found problems, so one call gives the complete list.
// The messages come in section order, and within a section in the order of its checks.
std::vector<std::string> CheckSheets(const GameData::Tables& tables) {
    std::vector<std::string> out;
    // `out` must be declared before `p`, which writes into it by reference, so it already holds
    // the messages when it is returned.
    Problems p(out);
    CheckStats(p, tables);
    CheckCollectibles(p, tables);
    CheckDungeons(p, tables);
    CheckMissionsAndShop(p, tables);
    CheckGuides(p, tables);
    return out;
}
