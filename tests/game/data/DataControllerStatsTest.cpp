/*
 * Tests how DataController turns a player record and the game sheets into derived stats and a
 * power number. The usual path is to build a StatWorld, which fills the lookup tables from fixture
 * sheets, change playerData, call SetAbility and read the result fields. SetAbility does not read
 * the rank text, so tests of the ranking bonus call SetRankingExpRatio first. The stage and soul
 * curves are static functions and need no world. Worlds are built afresh inside the tests, so one
 * case does not feed the next.
 */
#include "core/EventManager.h"
#include "data/DataController.h"

#include "community/RankingManager.h"
#include "growth/PowerManager.h"
#include "support/StatFixture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A test world with the stat model on the fixture sheets and a power display.
struct StatWorld {
    // Must stay the first member: dc and power are references to components inside it, and members
    // are initialised in the order they are declared.
    TestWorld world;
    GameData::Tables sheets = StatFixture::Sheets();
    DataController& dc = world.Add<DataController>("DataController");
    PowerManager& power = world.Add<PowerManager>("PowerManager");

    StatWorld() {
        // The message after << is evaluated on failure alone, so *error is read just when there is
        // an error. ASSERT cannot be used in a constructor, hence EXPECT.
        auto error = dc.BuildLookupTables(sheets);
        EXPECT_FALSE(error) << *error;
    }
    // Changes the record but recomputes nothing; the derived fields stay as they were until
    // SetAbility or SetAbilityIntro runs.
    void Apply(const std::string& fixture) { StatFixture::ApplyRecord(StatFixture::Load(fixture), dc.playerData()); }
    const RandomStatInfoObj& RandomRow(int r) const { return sheets.randomStatInfo.at(static_cast<std::size_t>(r)); }
    double LockRate(int j) const { return sheets.randomStatLockInfo.at(static_cast<std::size_t>(j)).rate; }
};

// Relative error, with the absolute error in its place when the expected value is 0, so there is
// no division by zero.
double Rel(double actual, double expected) {
    if (expected == 0) return std::fabs(actual);
    return std::fabs(actual - expected) / std::fabs(expected);
}

// Every derived stat, by the name the fixture script uses.
std::vector<std::pair<std::string, double>> Stats(const DataController& dc) {
    return {{"atk", dc.atk.ToDouble()},
            {"hp", dc.hp.ToDouble()},
            {"hpRegen", dc.hpRegen.ToDouble()},
            {"def", dc.def.ToDouble()},
            {"penetration", dc.penetration.ToDouble()},
            {"atk_vol", dc.atk_vol},
            {"criPer_1", dc.criPer_1},
            {"criPer_2", dc.criPer_2},
            {"criPer_3", dc.criPer_3},
            {"criPer_4", dc.criPer_4},
            {"criPer_5", dc.criPer_5},
            {"skillDmg", dc.skillDmg.ToDouble()},
            {"basicDmg", dc.basicDmg.ToDouble()},
            {"extraDmg", dc.extraDmg.ToDouble()},
            {"bossDmg", dc.bossDmg.ToDouble()},
            {"goldCountRatio", dc.goldCountRatio},
            {"expRatio", dc.expRatio},
            {"rankingExpRatio", dc.rankingExpRatio},
            {"lastDmg", dc.lastDmg},
            {"criDmg_1", dc.criDmg_1},
            {"criDmg_2", dc.criDmg_2},
            {"criDmg_3", dc.criDmg_3},
            {"criDmg_4", dc.criDmg_4},
            {"criDmg_5", dc.criDmg_5},
            {"cooldown", dc.cooldown},
            {"power", dc.playerData().power.ToDouble()},
            {"auraSumLevel", dc.playerData().auraSumLevel},
            {"petSumLevel", dc.playerData().petSumLevel},
            {"skinAbilityDropStone", dc.skinAbilityDropStone},
            {"skinAbilityDropDice", dc.skinAbilityDropDice},
            {"skinExtraDmg", dc.skinExtraDmg}};
}

}  // namespace

// ---- whole recomputation on the three fixtures --------------------------------------------------

TEST(StatModel, RecomputationMatchesTheIndependentlyWorkedOutTotals) {
    nlohmann::json expected = StatFixture::Load("expected.json");
    for (const char* name : {"fresh", "mid", "late"}) {
        SCOPED_TRACE(name);
        StatWorld w;
        w.Apply(std::string(name) + ".json");
        // Has to come before SetAbility, which builds expRatio from the stored ranking bonus.
        w.dc.SetRankingExpRatio();
        w.dc.SetAbility();
        // The file needs an entry for every name in Stats: operator[] on a const json object is
        // undefined for a missing key.
        const nlohmann::json& e = expected[name];
        for (const auto& [stat, value] : Stats(w.dc))
            EXPECT_LT(Rel(value, e[stat].get<double>()), 1e-9) << stat << " = " << value << ", expected "
                                                                 << e[stat].get<double>();
        for (std::size_t slot = 0; slot < 8; ++slot)
            EXPECT_EQ(w.dc.playerData().equipSumLevels[slot], e["equipSumLevels"][slot].get<int>()) << slot;
    }
}

TEST(StatModel, TwoRecomputationsInARowChangeNothingAndShowNoPowerChange) {
    for (const char* name : {"fresh", "mid", "late"}) {
        SCOPED_TRACE(name);
        StatWorld w;
        w.Apply(std::string(name) + ".json");
        w.dc.SetAbility();
        auto first = Stats(w.dc);
        w.power.shownChange = BigValue(-12345);       // a marker the second call must leave
        w.dc.SetAbility();
        auto second = Stats(w.dc);
        // Exact equality, not a tolerance: a field that adds onto its old value instead of
        // starting over would show up here.
        for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].second, second[i].second) << first[i].first;
        EXPECT_EQ(w.power.shownChange, BigValue(-12345));
    }
}

// One is neutral for factors and zero for added bonuses, so a record without any progress must
// leave the stats unscaled.
TEST(StatModel, AnEmptyRecordLeavesEveryMultiplierAtOneAndEveryBonusAtZero) {
    StatWorld w;
    w.dc.SetAbility();
    const DataController& dc = w.dc;
    for (float h : dc.hextechRelicAbility) EXPECT_EQ(h, 1.0f);
    for (double bonus : {dc.randAbility_addAtk, dc.randAbility_addHp, dc.randAbility_penetration, dc.randAbility_def,
                         dc.randAbility_extraDmg, dc.randAbility_bossDmg, dc.randAbility_expRatio,
                         dc.randAbility_goldRatio})
        EXPECT_EQ(bonus, 0.0);
    for (const BigValue& f : {dc.skinAbilityAtk, dc.skinAbilityHp, dc.skinAbilityDef, dc.skinAbilityPenet, dc.auraOwnAtk,
                              dc.auraOwnHp, dc.auraOwnHeal, dc.auraOwnDef, dc.auraOwnPenet, dc.petOwnAtk, dc.petOwnHp,
                              dc.petOwnHeal, dc.petOwnDef, dc.petOwnPenet})
        EXPECT_EQ(f, BigValue(1));
    for (const BigValue& f : dc.hextechAbilities) EXPECT_EQ(f, BigValue(1));
    for (double f : {dc.skinAbilityDropStone, dc.skinExtraDmg, dc.skinAbilityDropDice, dc.auraOwnNomalDmg,
                     dc.auraOwnBossDmg, dc.auraOwnRelicDmg, dc.auraOwnAdvRelicDmg, dc.auraOwnPromotionDmg,
                     dc.auraOwnAbilityDmg, dc.auraOwnBasicDmg, dc.auraOwnSkillDmg, dc.collectionAtk, dc.collectionHp,
                     dc.collectionHeal, dc.collectionDef, dc.collectionPenet})
        EXPECT_EQ(f, 1.0);
    EXPECT_EQ(dc.lastDmg, 1.0f);
}

namespace {
// Counts SetAbilityEvent calls. It unsubscribes in OnDisable so that the event, which is reached
// through the class and not an instance, keeps no pointer to a dead component.
struct StatListener : engine::Component {
    int heard = 0;
    void OnEnable() override { EventManager::SetAbilityEvent.Add(this, &StatListener::Heard); }
    void OnDisable() override { EventManager::SetAbilityEvent.Remove(this, &StatListener::Heard); }
    void Heard() { ++heard; }
};
}  // namespace

TEST(StatModel, SetAbilityIntroStoresThePowerWithoutShowingIt) {
    StatWorld w;
    w.Apply("mid.json");
    auto& listener = engine::GameObject::Create("listener").AddComponent<StatListener>();
    w.dc.SetAbilityIntro();
    EXPECT_EQ(listener.heard, 0);
    EXPECT_GT(w.dc.playerData().power, BigValue(0));
    EXPECT_EQ(w.dc.playerData().power, w.dc.GetPower());
    EXPECT_EQ(w.power.shownChange, BigValue(0));
    EXPECT_EQ(w.power.shownPower, BigValue(0));

    w.dc.playerData().goldAttackLevel += 1;       // a real change is shown by SetAbility
    // Copied before the call because SetAbility overwrites the stored power; the shown change is
    // the new power minus this one.
    BigValue before = w.dc.playerData().power;
    w.dc.SetAbility();
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(w.power.shownPower, w.dc.playerData().power);
    EXPECT_EQ(w.power.shownChange, w.dc.playerData().power - before);
    EXPECT_GT(w.power.shownChange, BigValue(0));
}

// ---- source factors -----------------------------------------------------------------------------

TEST(StatModel, RandomAbilityGradesGiveTheirPositionAndMultiplier) {
    struct Line {
        const char* type;
        const char* grade;
    };
    struct Case {
        std::vector<Line> lines;
        // A pointer to member picks which bonus field the case reads, and row is the sheet row
        // with the range of that same stat.
        double DataController::*bonus;
        int row;
        double (*expected)(double lo, double hi, double rate0, double rate1);
    };
    // The grade sets the position between min and max and, for addAtk, a multiplier as well. In
    // the goldRatio case the second line belongs to another stat and must not leak into the
    // result.
    const std::vector<Case> cases = {
        {{{"addAtk", "초월급"}}, &DataController::randAbility_addAtk, 0,
         [](double, double hi, double r0, double) { return hi * r0 * 1.05; }},
        {{{"expRatio", "초월급"}}, &DataController::randAbility_expRatio, 6,
         [](double, double hi, double r0, double) { return hi * r0; }},             // no grade multiplier
        {{{"bossDmg", "전설급"}}, &DataController::randAbility_bossDmg, 5,
         [](double lo, double, double r0, double) { return lo * r0; }},             // unknown grade: min, x1
        {{{"addAtk", "일반"}, {"addAtk", "상급"}}, &DataController::randAbility_addAtk, 0,
         [](double lo, double hi, double r0, double r1) {
             // The lines are added first, each at its own lock rate, and then both grade
             // multipliers apply to the sum. With lo 10, hi 20 and rates of 1 this is (12 + 16) x
             // 1.01 x 1.03 = 29.1284.
             return ((lo + 0.2 * (hi - lo)) * r0 + (lo + 0.6 * (hi - lo)) * r1) * 1.01 * 1.03;
         }},
        {{{"goldRatio", "중급"}, {"penetration", "최상급"}}, &DataController::randAbility_goldRatio, 7,
         [](double lo, double hi, double r0, double) { return (lo + 0.4 * (hi - lo)) * r0; }},
        {{{"criRate", "초월급"}}, &DataController::randAbility_addAtk, 0,
         [](double, double, double, double) { return 0.0; }},                       // unknown type
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        StatWorld w;
        auto& lines = w.dc.playerData().AbilityDataPresets[0].AbilityDatas;
        for (std::size_t j = 0; j < cases[c].lines.size(); ++j) {
            lines[j].statType = cases[c].lines[j].type;
            lines[j].grade = cases[c].lines[j].grade;
        }
        w.dc.SetAbility();
        const RandomStatInfoObj& row = w.RandomRow(cases[c].row);
        // The lock rate goes by the position of the line in the preset, not by its stat type.
        double want = cases[c].expected(row.minValue, row.maxValue, w.LockRate(0), w.LockRate(1));
        EXPECT_LT(Rel(w.dc.*cases[c].bonus, want), 1e-12) << w.dc.*cases[c].bonus << " vs " << want;
    }
}

TEST(StatModel, OnlyTheActiveCombinedPresetsCount) {
    StatWorld w;
    auto& pd = w.dc.playerData();
    pd.AbilityDataPresets[3].AbilityDatas[0].statType = "addHp";
    pd.AbilityDataPresets[3].AbilityDatas[0].grade = "초월급";
    pd.LevelStats[2].attackLevel = 50;
    pd.level = 7;
    w.dc.SetAbility();
    EXPECT_EQ(w.dc.randAbility_addHp, 0.0);
    EXPECT_EQ(w.dc.GetLevelStoneCount(), 70);

    // The combined preset is one level of indirection: combinePresetIndex picks an entry, and that
    // entry names the ability preset and the stat preset separately. Until it points at them,
    // presets 3 and 2 have no effect.
    pd.combinePresetIndex = 1;
    pd.combinePresetDatas[1].abilityPresetIndex = 3;
    pd.combinePresetDatas[1].statPresetIndex = 2;
    w.dc.SetAbility();
    EXPECT_GT(w.dc.randAbility_addHp, 0.0);
    EXPECT_EQ(w.dc.GetLevelStoneCount(), 70 - 50);
}

TEST(StatModel, SpecialStaffAndBookSetTheFifthCriticalTier) {
    struct Case {
        int staff, book;
        bool fifthTier;                 // criPer_5 is the staff's own use value
        double ratio;                   // criDmg_5 / criDmg_4; 0: 1 + 10 x U(book) / 100
    };
    // Indexes from 40 up are the special ones. Book 40 with staff 39 does nothing, so the staff
    // alone opens the tier. With a special staff and no special book the ratio is 11, which equals
    // 1 + 10 x 100 / 100.
    const std::vector<Case> cases = {
        {-1, -1, false, 1}, {10, 3, false, 1}, {39, 40, false, 1}, {41, 3, true, 11}, {41, -1, true, 11},
        {40, 42, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "staff " << c.staff << " book " << c.book);
        StatWorld w;
        auto& pd = w.dc.playerData();
        pd.StaffDatas[41].level = 7;
        pd.BookDatas[42].level = 3;
        pd.StaffDatas[37].level = 9;          // the best top-grade staff stands in for a special one
        pd.equipStaffIndex = c.staff;
        pd.equipBookIndex = c.book;
        w.dc.SetAbility();
        if (c.fifthTier) {
            const EquipInfoObj& row = w.dc.staffInfos[static_cast<std::size_t>(c.staff)];
            double own = static_cast<double>(row.useValue) +
                         static_cast<double>(row.useAddValue) * pd.StaffDatas[static_cast<std::size_t>(c.staff)].level;
            // criPer_5 is a float, so the sum made in double is narrowed before the comparison.
            EXPECT_FLOAT_EQ(w.dc.criPer_5, static_cast<float>(own));
        } else {
            EXPECT_EQ(w.dc.criPer_5, 0.0f);
        }
        double ratio = c.ratio;
        if (ratio == 0) {
            const EquipInfoObj& row = w.dc.bookInfos[static_cast<std::size_t>(c.book)];
            double u = static_cast<double>(row.useValue) +
                       static_cast<double>(row.useAddValue) * pd.BookDatas[static_cast<std::size_t>(c.book)].level;
            // A use value of 50, for instance, would give 1 + 10 x 50 / 100 = 6.
            ratio = 1 + 10 * u / 100;
        }
        // Dividing by the fourth tier cancels what the two tiers have in common and leaves the
        // factor of the fifth.
        EXPECT_LT(Rel(w.dc.criDmg_5 / w.dc.criDmg_4, ratio), 1e-12);
    }
}

TEST(StatModel, ASpecialStaffIsWornAsTheBestTopGradeStaff) {
    // Each call builds its own world with the same staff levels, so the equipped index is the one
    // difference between results.
    auto atkWith = [](int equipped) {
        StatWorld w;
        auto& pd = w.dc.playerData();
        pd.StaffDatas[36].level = 1;
        pd.StaffDatas[38].level = 30;         // not owned: still the best use value
        pd.equipStaffIndex = equipped;
        w.dc.SetAbility();
        return w.dc.atk.ToDouble();
    };
    EXPECT_LT(Rel(atkWith(43), atkWith(38)), 1e-12);
    // Shows that the choice matters: if staff 36 stood in for the special one, the check above
    // would fail.
    EXPECT_GT(atkWith(38), atkWith(36));
}

TEST(StatModel, SkillAndBasicDamageRiseByStepsOfTheCombinedSkillLevel) {
    struct Case {
        int sumSkill, summon, steps;
    };
    // The combined level is sumSkill + 2 x summon, with one step per full 100. So 99 gives none, 2
    // x 50 gives one, and 150 + 250 = 400 gives four, a factor of 1.115^4 or about 1.546.
    for (const Case& c : {Case{0, 0, 0}, Case{99, 0, 0}, Case{0, 50, 1}, Case{100, 0, 1}, Case{150, 125, 4}}) {
        SCOPED_TRACE(testing::Message() << c.sumSkill << " + 2 x " << c.summon);
        StatWorld w;
        w.dc.SetAbility();
        BigValue skill = w.dc.skillDmg, basic = w.dc.basicDmg;
        w.dc.playerData().sumSkillLevel = c.sumSkill;
        w.dc.playerData().summonSkillLevel = c.summon;
        w.dc.SetAbility();
        EXPECT_LT(Rel((w.dc.skillDmg / skill).ToDouble(), std::pow(1.115, c.steps)), 1e-12);
        EXPECT_LT(Rel((w.dc.basicDmg / basic).ToDouble(), std::pow(1.115, c.steps)), 1e-12);
    }
}

// StatWorld adds a PowerManager, so this world is put together by hand to leave it out.
TEST(StatModel, WithoutAPowerDisplayTheRecomputationStillStoresThePower) {
    TestWorld world;
    GameData::Tables sheets = StatFixture::Sheets();
    auto& dc = world.Add<DataController>("DataController");
    ASSERT_FALSE(dc.BuildLookupTables(sheets));
    StatFixture::ApplyRecord(StatFixture::Load("mid.json"), dc.playerData());
    dc.SetAbility();
    EXPECT_GT(dc.playerData().power, BigValue(0));
    EXPECT_EQ(dc.playerData().power, dc.GetPower());
}

// ---- ranking bonus --------------------------------------------------------------------------------

TEST(StatModel, RankTextGivesTheRankingBonusAndTheExperienceFactor) {
    // The text must consist of digits alone: a leading space, a sign or a trailing letter gives no
    // bonus, nor does a number too large for 64 bits. "0" does count as a number and gets the same
    // rate as ranks 4 and 10.
    const std::vector<std::pair<std::string, float>> cases = {
        {"-", 0},      {"10000", 0},  {"9999", 0.02f}, {"7000", 0.04f}, {"4", 0.24f},  {"10", 0.24f},
        {"1", 0.30f},  {"0", 0.24f},  {"abc", 0},      {"", 0},         {"12a", 0},    {" 5", 0},
        {"+5", 0},     {"99999999999999999999", 0},
    };
    for (const auto& [rank, bonus] : cases) {
        SCOPED_TRACE(rank);
        StatWorld w;
        w.dc.playerData().rank = rank;
        w.dc.SetRankingExpRatio();
        w.dc.SetExpRatio();
        EXPECT_FLOAT_EQ(w.dc.rankingExpRatio, bonus);
        // Built from the stored float, because 0.02f widened to double is not 0.02 and an exact
        // literal would miss.
        EXPECT_DOUBLE_EQ(w.dc.expRatio, 1.0 + static_cast<double>(w.dc.rankingExpRatio));
    }
}

TEST(StatModel, TheRankingBonusIsTheRankingManagersRate) {
    StatWorld w;
    auto& ranking = w.world.Add<RankingManager>("RankingManager");
    // A rate unlike the usual ones shows that the bonus is read from this table; rank 2 uses entry
    // 13.
    ranking.rankItemDropRates[13] = 0.5f;
    w.dc.playerData().rank = "2";
    w.dc.SetRankingExpRatio();
    EXPECT_EQ(w.dc.rankingExpRatio, 0.5f);
}

TEST(StatModel, TheRankingBonusOutlivesARecomputation) {
    StatWorld w;
    w.dc.playerData().rank = "1";
    w.dc.SetRankingExpRatio();
    w.dc.playerData().rank = "-";             // not read again until the next reply
    w.dc.SetAbility();
    EXPECT_FLOAT_EQ(w.dc.rankingExpRatio, 0.30f);
    EXPECT_DOUBLE_EQ(w.dc.expRatio, 1.0 + static_cast<double>(w.dc.rankingExpRatio));
}

// ---- power ----------------------------------------------------------------------------------------

TEST(StatModel, PowerUsesTheGoldCritLevelsNotTheChances) {
    StatWorld w;
    w.dc.SetAbility();
    BigValue base = w.dc.GetPower();
    w.dc.playerData().goldCriPerLv_1 = 60;
    // 60 + 40 = 100 levels double the power, which fits a factor of 1 + levels / 100 taken over
    // the sum; separate factors of 1.6 and 1.4 would give 2.24.
    w.dc.playerData().goldCriPerLv_4 = 40;
    w.dc.SetAbility();                       // the chances move too, but only the levels count
    EXPECT_LT(Rel((w.dc.GetPower() / base).ToDouble(), 2.0), 1e-12);
}

// ---- bad records and sheets ----------------------------------------------------------------------

TEST(StatModel, OutOfRangeIndexesAndShortArraysDoNotCrash) {
    StatWorld w;
    StatFixture::ApplyRecord(StatFixture::Load("late.json"), w.dc.playerData());
    auto& pd = w.dc.playerData();
    // The indexes below are negative or past the end of their tables: the staff table, for one,
    // has 44 rows. The late record is loaded first so that many other sources still take part.
    pd.equipStaffIndex = 99;
    pd.equipRingIndex = -7;
    pd.equipAuraIndex = 40;
    pd.equipPets2[0] = 77;
    pd.combinePresetIndex = 9;
    pd.promotionLevel = 1000;
    pd.monsterCollectionLevels[0] = 500;
    pd.HextechDatas[0].ability[0].index = 9;
    pd.HextechDatas[0].ability[1].gradeIndex = 99;
    pd.HextechDatas[1].ability[0] = {-2, "h0", 0, false};
    pd.StaffDatas[3].AdvencedUpLevel = 40;
    // Shortened lists catch loops that rely on a fixed length instead of the size of the record.
    pd.nomalRelicCounts.resize(3);
    pd.PetDatas.resize(10);
    pd.AbilityDataPresets.clear();
    pd.LevelStats.clear();
    w.dc.SetAbility();
    for (const auto& [stat, value] : Stats(w.dc)) EXPECT_TRUE(std::isfinite(value)) << stat;
    EXPECT_GT(w.dc.atk, BigValue(0));
}

TEST(StatModel, TierIndexPastTheLastRowKeepsTheLastRow) {
    StatWorld w;
    auto& pd = w.dc.playerData();
    pd.equipAuraIndex = 0;
    pd.AuraDatas[0].level = 1;
    auto attackAt = [&](int auraLevelSum) {
        // Aura 0 has level 1, so the two levels add up to exactly auraLevelSum.
        pd.AuraDatas[1].level = auraLevelSum - 1;     // an aura not owned: it only adds to the sum
        w.dc.SetAbility();
        return w.dc.atk;
    };
    // A row's sumLv is the sum at which the next row takes over. With thresholds 10, 20 and 30,
    // the sums tried are 19 (second row), 29 (third row) and 10030, which is past the end and must
    // stay on the third row.
    const auto& tiers = w.sheets.auraReinforceInfo;
    BigValue belowLast = attackAt(tiers[tiers.size() - 2].sumLv - 1);
    BigValue last = attackAt(tiers.back().sumLv - 1);     // every row but the last reached
    BigValue beyond = attackAt(tiers.back().sumLv + 10000);
    EXPECT_LT(belowLast, last);
    EXPECT_EQ(beyond, last);
}

TEST(StatModel, LookupTablesComeFromTheShippedSheets) {
    TestWorld world;
    world.Add<GameData>("GameData");
    ASSERT_TRUE(GameData::DataLoaded());
    auto& dc = world.Add<DataController>("DataController");
    ASSERT_FALSE(dc.BuildLookupTables(GameData::tables()));
    // Staffs and books have four rows more than the other six slots: the special indexes 40 to 43.
    EXPECT_EQ(dc.staffInfos.size(), 44u);
    EXPECT_EQ(dc.bookInfos.size(), 44u);
    for (const auto* infos : {&dc.hatInfos, &dc.gloveInfos, &dc.robeInfos, &dc.ringInfos, &dc.necklaceInfos,
                              &dc.earringInfos})
        EXPECT_EQ(infos->size(), 40u);
    for (const char* key : {"atk", "hp", "def", "penet", "hpRegen", "criRate_1", "criRate_2", "criRate_3", "criRate_4",
                            "criDmg_1", "criDmg_2", "criDmg_3", "criDmg_4"})
        EXPECT_TRUE(dc.StatInfoObjs.count(key)) << key;
    for (const char* key : {"atk", "hp", "def", "penet", "hpRegen", "goldRatio", "promotionRate"})
        EXPECT_TRUE(dc.StartStatInfoObjs.count(key)) << key;
    for (const char* key : {"atk", "hp", "def", "penet", "hpRegen", "extraDmg", "bossDmg", "goldRatio"})
        EXPECT_TRUE(dc.LevelStatInfoObjs.count(key)) << key;
    for (const char* key : {"atk", "hp", "basicDmg", "skillDmg", "extraDmg", "bossDmg"})
        EXPECT_TRUE(dc.PromotionStatInfoObjs.count(key)) << key;
    for (const char* key : {"adv_atk", "adv_hp", "adv_def", "adv_penet", "adv_heal"})
        EXPECT_TRUE(dc.AdvStatInfoObjs.count(key)) << key;
    dc.SetAbilityIntro();
    for (const auto& [stat, value] : Stats(dc)) EXPECT_TRUE(std::isfinite(value)) << stat;
    EXPECT_GT(dc.playerData().power, BigValue(0));
}

TEST(StatModel, ARepeatedStatTypeIsRefusedAndKeepsTheTables) {
    StatWorld w;
    GameData::Tables broken = w.sheets;
    broken.levelStatInfo.push_back(broken.levelStatInfo.front());
    // Emptied so that a partial update would be visible: if the equipment tables were replaced
    // before the duplicate is found, staffInfos would no longer hold 44 rows.
    broken.equipInfo.clear();
    auto error = w.dc.BuildLookupTables(broken);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("levelStatInfo"), std::string::npos);
    EXPECT_EQ(w.dc.staffInfos.size(), 44u);
    EXPECT_EQ(w.dc.LevelStatInfoObjs.size(), 8u);
}

// ---- curves and level-stat points ------------------------------------------------------------------

TEST(StatModel, StageCurvesAtTheirEdges) {
    struct Case {
        int i;
        int clear;
        int stones, dice, equipNum;
        float equipRate;
    };
    // The rows fit simple rules. Stones are 10 + i / 20 rounded half up, so stage 50 gives 10 +
    // 2.5, or 13. Dice are 2 plus 2 per full 100 stages. The equipment number is i / 150 rounded
    // down and held at 29. The rate starts at 0.01 for each number and gains 0.001 per five
    // stages: stage 499 is 49 into its block, nine steps, 0.019. Stage 4500 keeps number 29, so
    // its offset is 150 and the rate reaches 0.04.
    const std::vector<Case> cases = {
        {0, 10, 10, 2, 0, 0.01f},      {19, 10, 11, 2, 0, 0.013f},   {20, 10, 11, 2, 0, 0.014f},
        {40, 10, 12, 2, 0, 0.018f},    {49, 10, 12, 2, 0, 0.019f},   {50, 15, 13, 2, 0, 0.02f},
        {99, 15, 15, 2, 0, 0.029f},    {100, 20, 15, 4, 0, 0.03f},   {149, 20, 17, 4, 0, 0.039f},
        {150, 20, 18, 4, 1, 0.01f},    {499, 40, 35, 10, 3, 0.019f}, {500, 50, 35, 12, 3, 0.02f},
        {4499, 50, 235, 90, 29, 0.039f}, {4500, 50, 235, 92, 29, 0.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(DataController::GetStageClearCount(c.i), c.clear);
        EXPECT_EQ(DataController::GetMonsterDropStone(c.i), c.stones);
        EXPECT_EQ(DataController::GetMonsterDropDice(c.i), c.dice);
        EXPECT_EQ(DataController::GetEquipNum(c.i), c.equipNum);
        EXPECT_NEAR(DataController::GetEquipRate(c.i), c.equipRate, 1e-6);
        EXPECT_DOUBLE_EQ(DataController::GetMonsterExp(c.i), c.i + 10.0);
    }
}

TEST(StatModel, MonsterCurvesAtStageZeroAndTheBossMultiplier) {
    EXPECT_EQ(DataController::GetMonsterHp(0, false), BigValue(400));
    EXPECT_EQ(DataController::GetMonsterHp(0, true), BigValue(1200));
    EXPECT_EQ(DataController::GetMonsterAtk(0), BigValue(10));
    EXPECT_EQ(DataController::GetMonsterDef(0), BigValue(10));
    EXPECT_EQ(DataController::GetMonsterPenet(0), BigValue(10));
    EXPECT_DOUBLE_EQ(DataController::GetMonsterDropGold(0), 2000);
    // The boss multiplier is 3 plus one per ten stages, capped at 100: stage 969 gives 3 + 96 = 99
    // and stage 970 reaches the cap.
    for (auto [i, multiplier] : {std::pair{969, 99}, {970, 100}, {5000, 100}, {9, 3}, {10, 4}}) {
        SCOPED_TRACE(i);
        double ratio = (DataController::GetMonsterHp(i, true) / DataController::GetMonsterHp(i, false)).ToDouble();
        EXPECT_NEAR(ratio, multiplier, 1e-9 * multiplier);
    }
    // A worked value: stage 25 = (400 + 10 x 25^1.9) x 1.19^2.
    double want = (400 + 10 * std::pow(25.0, static_cast<double>(1.9f))) * 1.19 * 1.19;
    EXPECT_NEAR(DataController::GetMonsterHp(25, false).ToDouble() / want, 1, 1e-12);
    // The base grows from 2000 at stage 0 to 2050 here, and defence from 10 to 35, before the
    // growth factor is applied twice.
    EXPECT_NEAR(DataController::GetMonsterDropGold(25) / (std::pow(static_cast<double>(1.01f), 2) * 2050), 1, 1e-12);
    EXPECT_NEAR(DataController::GetMonsterDef(25).ToDouble() / (35 * std::pow(static_cast<double>(1.033f), 2)), 1,
                1e-12);
}

TEST(StatModel, SoulBonuses) {
    EXPECT_EQ(DataController::GetSoulAtk(0), BigValue(0));
    // Attack compounds, giving about 1.705 at 100, while health and healing below grow by a flat
    // 0.01 per level.
    EXPECT_NEAR(DataController::GetSoulAtk(100).ToDouble(), std::pow(static_cast<double>(1.01f), 100) - 1, 1e-12);
    EXPECT_FLOAT_EQ(DataController::GetSoulHp(30), 0.3f);
    EXPECT_FLOAT_EQ(DataController::GetSoulHeal(7), 0.07f);
}

TEST(StatModel, LevelStatPointsFollowTheCurrentPresetAndItsReset) {
    StatWorld w;
    auto& pd = w.dc.playerData();
    pd.level = 7;
    EXPECT_EQ(w.dc.GetLevelStoneCount(), 70);
    // Prices of the fixture sheet: 1 for the five base stats, 2 for the damage stats, 3 for gold.
    pd.LevelStats[0] = {5, 4, 0, 0, 0, 6, 0, 3};
    // Levels times prices: 5 x 1, 4 x 1, 6 x 2 and 3 x 3 make 30 spent out of 7 x 10 points,
    // leaving 40.
    EXPECT_EQ(w.dc.GetLevelStoneCount(), 70 - 5 - 4 - 12 - 9);
    pd.LevelStats[1].attackLevel = 9;
    pd.level = 1;
    // The 30 points spent in preset 0 still count and the 9 levels in preset 1 do not, so the
    // balance is -20.
    EXPECT_EQ(w.dc.GetLevelStoneCount(), 10 - 30);           // not clamped at 0
    pd.level = 7;
    w.dc.ResetLevelStat();
    EXPECT_EQ(w.dc.GetLevelStoneCount(), 70);
    EXPECT_EQ(pd.LevelStats[1].attackLevel, 9);              // other presets keep their levels
}
