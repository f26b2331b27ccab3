/*
 * Pins down how JSON sheets become typed records and back. FromJson expects a top-level object,
 * fills one record for each element of its "Items" array by member name, and throws
 * JsonHelper::Error with the place of the fault; ToJson writes the same shape. The first tests use
 * short inline texts for defaults, field kinds, refusals and exact output. The last one sends
 * every sheet of the game data list through the RoundTrip template, using files loaded by
 * engine::Resources.
 */
#include "core/GameData.h"
#include "core/JsonHelper.h"

#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(JsonHelper, MembersMatchFieldsByExactNameAndTheRestKeepTheirDefaults) {
    auto rows = JsonHelper::FromJson<HextechRelicInfoObj>(
        R"({"Items":[{"index":3,"Title":"wrong case","title":"불꽃","unknown":[1,2],"growthValueRate":0.5},{}]})");
    // An empty object still counts as a record: the trailing {} becomes a row of defaults and
    // keeps its place in the table.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].index, 3);
    EXPECT_EQ(rows[0].title, "불꽃");          // "Title" is another member
    EXPECT_FLOAT_EQ(rows[0].growthValueRate, 0.5f);
    EXPECT_EQ(rows[0].info, "");
    EXPECT_EQ(rows[0].maxLevel, 0);
    EXPECT_EQ(rows[0]._150, 15000);            // no "_150" member
    EXPECT_EQ(rows[1].index, 0);
    EXPECT_EQ(rows[1]._150, 15000);
    EXPECT_EQ(JsonHelper::FromJson<HextechRelicInfoObj>(R"({"Items":[{"_150":150}]})")[0]._150, 150);

    // Undeclared members are skipped whole, whatever they hold, also around "Items".
    auto nested = JsonHelper::FromJson<HextechRelicInfoObj>(
        R"({"version":{"a":[1,{"Items":[]}]},"Items":[{"extra":{"index":9,"list":[[],{}]},"index":4}],"tail":[1]})");
    // Only the outermost "Items" supplies records, and only a record's own members fill it: the
    // list inside "version" and the index 9 inside "extra" must not leak into the result.
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0].index, 4);
}

TEST(JsonHelper, FillsEveryKindOfField) {
    auto rows = JsonHelper::FromJson<PurchaseInfoObj>(
        R"({"Items":[{"index":604,"itemCode":"skin_profile0","buy_count":1.0,"price":500,
                      "itemType":["ruby","dice"],"itemCount":[100,0.5]}]})");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].index, 604);
    EXPECT_EQ(rows[0].buy_count, 1);            // 1.0 is a whole number
    EXPECT_EQ(rows[0].itemType, (std::vector<std::string>{"ruby", "dice"}));
    EXPECT_EQ(rows[0].itemCount, (std::vector<double>{100, 0.5}));
    auto adv = JsonHelper::FromJson<AdvStatInfoObj>(R"({"Items":[{"startPrice11":1e22,"maxlv40":10000}]})");
    // A float cannot hold 1e22 closely enough for this comparison, so it also shows that the value
    // never passes through one.
    EXPECT_DOUBLE_EQ(adv[0].startPrice11, 1e22);
    EXPECT_EQ(adv[0].maxlv40, 10000);
}

// A missing, null or empty "Items" means no rows rather than an error; an "Items" of another type,
// such as an object, is refused in the next test.
TEST(JsonHelper, TextsWithoutRecordsGiveAnEmptyTable) {
    for (const char* text : {"{}", R"({"Items":null})", R"({"Items":[]})", R"({"Other":[{"index":1}]})"})
        EXPECT_TRUE(JsonHelper::FromJson<TowerInfoObj>(text).empty()) << text;
}

TEST(JsonHelper, BrokenTextsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The texts start with broken syntax, go on to a wrong outer shape and then to wrong member
    // values. Record and element numbers count from zero: in [{},{"level":"one"}] the fault is in
    // record 1. The value 3000000000 is whole but lies above 2147483647, hence its separate
    // reason.
    const Case cases[] = {
        {R"({"Items":[{"level":1})", "not valid JSON"},
        {"", "not valid JSON"},
        {R"([{"level":1}])", "top level must be an object"},
        {R"({"Items":{"level":1}})", "\"Items\" must be an array"},
        {R"({"Items":[1]})", "record 0: a record must be an object"},
        {R"({"Items":[{},{"level":"one"}]})", "record 1, member \"level\": expected an integer"},
        {R"({"Items":[{"level":1.5}]})", "member \"level\": expected an integer"},
        {R"({"Items":[{"level":3000000000}]})", "member \"level\": integer out of range"},
        {R"({"Items":[{"level":-3000000000}]})", "member \"level\": integer out of range"},
        {R"({"Items":[{"desc":7}]})", "member \"desc\": expected a text"},
        {R"({"Items":[{"goodsType":"dia"}]})", "member \"goodsType\": expected an array"},
        {R"({"Items":[{"goods_count":[1,"2"]}]})", "member \"goods_count\": element 1: expected an integer"},
        {R"({"Items":[{"level":null}]})", "member \"level\": expected an integer"},
        {R"({"Items":[{"level":{}}]})", "member \"level\": expected an integer"},
        {R"({"Items":[{"goodsType":{}}]})", "member \"goodsType\": expected an array"},
        {R"({"Items":[{"goods_count":[3,[1]]}]})", "member \"goods_count\": element 1: expected an integer"},
        {R"({"Items":[{"level":1}]} trailing)", "not valid JSON"},
        {R"("Items")", "top level must be an object"},
    };
    for (const Case& c : cases) {
        try {
            JsonHelper::FromJson<TowerInfoObj>(c.text);
            // Reached only when nothing was thrown. ADD_FAILURE records the problem without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const JsonHelper::Error& e) {
            // The reason is searched for anywhere in the message, so a case may leave out the
            // leading record number and give only the member part.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.text << " -> " << e.what();
        }
    }
    // 1e300 is valid JSON and fits a double, but a float ends near 3.4e38, so it has to be refused
    // instead of turning into infinity.
    EXPECT_THROW(JsonHelper::FromJson<StartStatObj>(R"({"Items":[{"startValue":1e300}]})"), JsonHelper::Error);
}

TEST(JsonHelper, WritesFieldsInDeclarationOrderWithShortFloats) {
    StartStatObj row;
    row.statType = "atk";
    row.statName = "공격력";
    row.startValue = 0.1f;
    // Widened to double, 0.1f is about 0.100000001490116; the writer must choose the shortest
    // digits that give the same float back.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<StartStatObj>{row}),
              R"({"Items":[{"statType":"atk","statName":"공격력","startValue":0.1}]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<StartStatObj>{}), R"({"Items":[]})");
    // A find result of 0 means the text starts with this pattern, which fixes the indentation at
    // four spaces.
    EXPECT_EQ(JsonHelper::ToJson(std::vector<StartStatObj>{row}, true).find("{\n    \"Items\": [\n"), 0u);
}

TEST(JsonHelper, ARecordWithEveryKindOfFieldSurvivesARoundTrip) {
    TranscendSkillInfoObj t;
    // The values are picked to strain the writer: a negative index, a quote and a line break that
    // need escaping, an empty string inside a list and the largest 32-bit integer.
    t.index = -7;
    t.skillName = "메테오 \"별\"\n";
    t.skillInfo = {"a", "", "다"};
    t.equipTypes = {"staff"};
    t.equipIndexs = {24, -1, 2147483647};
    t.maxLevel = 3;
    AdvStatInfoObj a;
    a.startValue = 1.0f / 3.0f;
    a.startPrice8 = 123456789.125;
    a.fixGrowthPriceRate = 1.0015f;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    a.maxlv40 = -2147483647 - 1;
    auto t2 = JsonHelper::FromJson<TranscendSkillInfoObj>(JsonHelper::ToJson(std::vector{t}, true));
    ASSERT_EQ(t2.size(), 1u);
    EXPECT_EQ(t2[0].index, t.index);
    EXPECT_EQ(t2[0].skillName, t.skillName);
    EXPECT_EQ(t2[0].skillInfo, t.skillInfo);
    EXPECT_EQ(t2[0].equipIndexs, t.equipIndexs);
    // lockLevel was never filled, so an empty list must come back empty as well.
    EXPECT_TRUE(t2[0].lockLevel.empty());
    auto a2 = JsonHelper::FromJson<AdvStatInfoObj>(JsonHelper::ToJson(std::vector{a}));
    ASSERT_EQ(a2.size(), 1u);
    // Plain equality is deliberate here: one third has no finite decimal form, so the text needs
    // enough digits to select exactly the same float again.
    EXPECT_EQ(a2[0].startValue, a.startValue);              // bit-exact
    EXPECT_EQ(a2[0].startPrice8, a.startPrice8);
    EXPECT_EQ(a2[0].fixGrowthPriceRate, a.fixGrowthPriceRate);
    EXPECT_EQ(a2[0].maxlv40, a.maxlv40);
}

// Every committed sheet reads back to the same text after one write (the writer loses nothing
// the reader gives it), and every member of the sheet is a declared field (a misspelt member
// would otherwise be ignored in silence).
template <class T>
void RoundTrip(const engine::Resources& assets, std::string_view sheet) {
    auto text = assets.LoadText(GameData::ResourceKey(sheet));
    // A fatal assertion returns from this function only, so the caller still goes on to the next
    // sheet. It also keeps the dereference below from touching an empty result.
    ASSERT_TRUE(text) << sheet;
    auto rows = JsonHelper::FromJson<T>(*text);
    std::string written = JsonHelper::ToJson(rows);
    // The comparison is between two written texts, not with the file itself, whose spacing and
    // member order may differ from the writer's.
    EXPECT_EQ(JsonHelper::ToJson(JsonHelper::FromJson<T>(written)), written) << sheet;
    // Both texts are parsed generically because typed records have already dropped undeclared
    // members. The written side holds declared fields only, so a member found just in the original
    // is an unknown one.
    auto declared = nlohmann::json::parse(written)["Items"];
    auto original = nlohmann::json::parse(*text)["Items"];
    // Equal sizes are required before the loop uses one index for both arrays.
    ASSERT_EQ(declared.size(), original.size()) << sheet;
    for (std::size_t i = 0; i < original.size(); ++i)
        for (const auto& [member, value] : original[i].items())
            EXPECT_TRUE(declared[i].contains(member)) << sheet << "[" << i << "] has undeclared member " << member;
}

TEST(JsonHelper, EveryCommittedSheetSurvivesARoundTrip) {
    // An unset or empty variable falls back to the directory compiled in as GAME_ASSETS_DIR.
    const char* env = std::getenv("GAME_ASSETS");
    engine::Resources assets(env && *env ? env : GAME_ASSETS_DIR);
// The sheet name serves twice: an entry TowerInfo would become RoundTrip<TowerInfoObj>(assets,
// "TowerInfo"). A sheet added to the list is therefore tested without a change here.
#define ROUND_TRIP(Sheet, table) RoundTrip<Sheet##Obj>(assets, #Sheet);
    GAME_DATA_SHEETS(ROUND_TRIP)
#undef ROUND_TRIP
}

}  // namespace
