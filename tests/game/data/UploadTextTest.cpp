/*
 * Pins down the upload form of a record: PlayerData goes through GetDecryptData and
 * RecordJson::Write to JSON, then to Base64, and comes back through ReadUploadText. The tests
 * cover the exact bytes of awkward values, the full round trip, the storing of gold, the reasons
 * given for refused texts, the shop lists kept as text, and the Base64 coder by itself. RecordFill
 * supplies the values for a full record, and EditedText alters the JSON between writing and
 * encoding.
 */
#include "data/Base64.h"
#include "data/DataController.h"
#include "data/RecordBounds.h"
#include "data/RecordJson.h"
#include "support/TestWorld.h"

#include "RecordFill.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Distinct values in every field, kept to what a record can hold (a worn index within its array).
PlayerData FullRecord() {
    PlayerData r;
    RecordFill fill;
    VisitRecordFields(r, fill);
    // The bounds work on the DB_Data form, so the filled record is converted, bounded, and its
    // common fields are copied back over the PlayerRecordFields part of r. Without this step a
    // worn index filled as 7n - 3 could lie outside its array, and the record would no longer be
    // one that can be expected to come back unchanged.
    DB_Data form = DataController::GetDecryptData(r);
    RecordBounds::Apply(form);
    static_cast<PlayerRecordFields&>(r) = form;
    return r;
}

std::string Json(const PlayerData& r) { return RecordJson::Write(DataController::GetDecryptData(r)); }

// The upload text of a fresh record, changed by `edit` on its JSON form.
template <class F>
std::string EditedText(F edit, const PlayerData& r = PlayerData()) {
    auto j = nlohmann::ordered_json::parse(Json(r));
    edit(j);
    return Base64::Encode(j.dump());
}

// FNV-1a: a stable digest of a text, the same on every machine.
std::uint64_t Digest(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    // unsigned char keeps bytes above 0x7F from being sign-extended, which would flip the upper
    // bits of h. The product wraps modulo 2^64, as unsigned arithmetic defines.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

TEST(UploadText, TheTextOfAFullRecordStaysByteForByte) {
    // Every kind of value the writer formats, the awkward ones included; the figures are those
    // of the record's first writer. A field added to the record changes them: check the new
    // text by eye, then take its figures from the failure.
    PlayerData r = FullRecord();
    // Invalid UTF-8 is written as U+FFFD: the lone FF gives one, the cut-off E2 82 gives one per
    // byte, so two. The control bytes 01 and 1F become escapes, while 7F goes out raw.
    r.nickname = std::string("a\"\\\b\f\n\r\t\x01\x1f\x7f") + "\xFF" + "마법사" + "\xF0\x9F\x98\x80" + "\xE2\x82";
    r.rank = "\xC3";
    r.power = BigValue::NaN();
    r.bossMaxDamage = BigValue::FromParts(9.87654321012345, 1234);
    // JSON has no form for these numbers: NaN becomes null, and an infinity becomes the largest
    // finite value of its own type, 1.797e308 for the double and 3.4028235e38 for the float. A NaN
    // big number also gets exponent 0.
    r.gemData.soulStone = std::numeric_limits<double>::quiet_NaN();
    r.gemData.reinforceStone = -std::numeric_limits<double>::infinity();
    r.AbilityDataPresets[0].AbilityDatas[0].abilityRate = std::numeric_limits<float>::infinity();
    r.AbilityDataPresets[0].AbilityDatas[1].abilityRate = 1e-7f;
    r.AbilityDataPresets[0].AbilityDatas[2].abilityRate = -0.0f;
    r.gemData.ruby = 1e300;
    r.gemData.dice = 5e-324;
    r.level = std::numeric_limits<int>::min();
    r.statCheckLevel = std::numeric_limits<int>::max();

    const std::string json = Json(r);
    EXPECT_NE(json.find(R"("nickname":"a\"\\\b\f\n\r\t\u0001\u001f)" "\x7f" "\xEF\xBF\xBD마법사\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD\","),
              std::string::npos);
    EXPECT_NE(json.find(R"("power":{"mantissa":null,"exponent":0})"), std::string::npos);
    EXPECT_NE(json.find(R"("soulStone":null,"levelStone":)"), std::string::npos);
    EXPECT_NE(json.find(R"("reinforceStone":-1.7976931348623157e+308,)"), std::string::npos);
    EXPECT_NE(json.find(R"("abilityRate":1e-07})"), std::string::npos);
    EXPECT_NE(json.find(R"("abilityRate":-0})"), std::string::npos);
    EXPECT_NE(json.find(R"("abilityRate":3.4028235e+38})"), std::string::npos);
    EXPECT_NE(json.find(R"("ruby":1e+300,)"), std::string::npos);
    EXPECT_NE(json.find(R"("dice":5e-324,)"), std::string::npos);
    EXPECT_NE(json.find(R"("level":-2147483648,"statCheckLevel":2147483647,)"), std::string::npos);
    EXPECT_EQ(json.size(), 347451u);
    EXPECT_EQ(Digest(json), 18205716416304432981ull);
    const std::string upload = DataController::UploadText(r);
    // 347451 bytes are exactly 115817 groups of three, so Base64 gives 115817 x 4 = 463268
    // characters and no padding.
    EXPECT_EQ(upload.size(), 463268u);
    EXPECT_EQ(Digest(upload), 13337668399224986164ull);
    EXPECT_EQ(*Base64::Decode(upload), json);
}

TEST(UploadText, RoundTripGivesBackEveryFieldButEther) {
    PlayerData original = FullRecord();
    auto back = DataController::ReadUploadText(DataController::UploadText(original));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->gemData.ether, 0.0);
    EXPECT_EQ(back->gemData.gold, original.gemData.gold);
    EXPECT_EQ(back->nickname, original.nickname);
    EXPECT_EQ(back->HextechDatas[149].ability[3].statType, original.HextechDatas[149].ability[3].statType);
    EXPECT_EQ(back->AbilityDataPresets[4].AbilityDatas[599].abilityRate,
              original.AbilityDataPresets[4].AbilityDatas[599].abilityRate);
    EXPECT_EQ(back->diceTimePackData.goal, original.diceTimePackData.goal);
    EXPECT_EQ(back->soulExp, original.soulExp);
    // ether went in as 42.5 and came back as 0, so it is cleared here; otherwise the two texts
    // would differ in that one field.
    original.gemData.ether = 0;
    EXPECT_EQ(Json(*back), Json(original));   // byte for byte, so field by field
}

TEST(UploadText, JsonIsCompactWithEveryFieldInOrder) {
    std::string text = Json(PlayerData());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(": "), std::string::npos);
    EXPECT_EQ(text.rfind("{\"isFirstStart\":false,\"nickname\":\"\",\"rank\":\"-\",", 0), 0u);
    auto j = nlohmann::ordered_json::parse(text);
    ASSERT_EQ(j.size(), 218u);
    EXPECT_TRUE(j.contains("diceTimePackageData"));
    EXPECT_FALSE(j.contains("diceTimePackData"));
    EXPECT_EQ(j["power"].dump(), R"({"mantissa":0,"exponent":0})");
    std::vector<std::string> gemKeys;
    for (auto& [key, value] : j["gemData"].items()) gemKeys.push_back(key);
    ASSERT_EQ(gemKeys.size(), 34u);
    EXPECT_EQ(gemKeys[0], "gold");
    EXPECT_EQ(gemKeys[1], "gold_str");
    EXPECT_EQ(gemKeys[33], "ether");
    EXPECT_EQ(j["gemData"]["gold"], 0);
    EXPECT_EQ(j["gemData"]["gold_str"], "0");
    EXPECT_EQ(j["AbilityDataPresets"][0]["AbilityDatas"][0].dump(), R"({"statType":"","grade":"일반","abilityRate":0})");
}

TEST(UploadText, GoldIsStoredAsTextAndKeepsFifteenDigits) {
    struct Case {
        BigValue gold;
        const char* text;
    };
    const Case cases[] = {{BigValue(), "0"},
                          {BigValue(1234567.0), "1234567"},
                          {BigValue::FromParts(1.5, 17), "1.5E+17"},
                          {BigValue::FromParts(2.5, 25), "2.5E+25"}};
    for (const auto& c : cases) {
        PlayerData r;
        r.gemData.gold = c.gold;
        auto j = nlohmann::json::parse(Json(r));
        EXPECT_EQ(j["gemData"]["gold_str"], c.text);
        // The number stays 0 even for amounts a double could hold; gold_str alone carries the
        // value.
        EXPECT_EQ(j["gemData"]["gold"], 0);
    }
    PlayerData r;
    // 17 digits go in and 15 are kept: the sixteenth is a 6, so the fifteenth rounds up from 5 to
    // 6.
    r.gemData.gold = BigValue::FromParts(1.2345678901234567, 40);
    auto back = DataController::ReadUploadText(DataController::UploadText(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->gemData.gold, BigValue::FromParts(1.23456789012346, 40));
}

TEST(UploadText, GoldTextsReadBackAndOldNumericGoldIsUsedWhenTheTextIsEmpty) {
    struct Case {
        const char* gold_str;
        double gold;
        BigValue expected;
    };
    // The number 5000 counts only because the text is empty; a missing gold_str, tried below, acts
    // the same. A lower-case e without a plus sign is read too.
    const Case cases[] = {{"2.5E+25", 0, BigValue::FromParts(2.5, 25)},
                          {"1.5e300", 0, BigValue::FromParts(1.5, 300)},
                          {"123", 0, BigValue(123.0)},
                          {"", 5000, BigValue(5000.0)}};
    for (const auto& c : cases) {
        auto back = DataController::ReadUploadText(EditedText([&](auto& j) {
            j["gemData"]["gold_str"] = c.gold_str;
            j["gemData"]["gold"] = c.gold;
        }));
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back->gemData.gold, c.expected) << c.gold_str;
    }
    auto noText = DataController::ReadUploadText(EditedText([](auto& j) {
        j["gemData"].erase("gold_str");
        j["gemData"]["gold"] = 5000;
    }));
    ASSERT_TRUE(noText);
    EXPECT_EQ(noText->gemData.gold, BigValue(5000.0));

    // A text that is present but is no number does not fall back on gold: the whole record is
    // refused.
    auto bad = DataController::ReadUploadText(EditedText([](auto& j) { j["gemData"]["gold_str"] = "12 gold"; }));
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "Invalid argument: 12 gold");
}

TEST(UploadText, BadTextsAreRefusedWithTheReason) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // The first four fail before a field is looked at: as Base64, as UTF-8 (C3 needs a following
    // byte from 80 to BF, and 28 is not one), as JSON, and as an object. The others name the path
    // to the field, array index included. Values are not converted: 1 is no flag, and 3000000000
    // is above the int maximum of 2147483647.
    const Case cases[] = {
        {"not base64!", "the record is not Base64 text"},
        {Base64::Encode("{\"nickname\":\"\xC3\x28\"}"), "the record is not UTF-8 text"},
        {Base64::Encode("{\"nickname\":"), "the record is not JSON"},
        {Base64::Encode("[1,2]"), "the record is not a JSON object"},
        {EditedText([](auto& j) { j["level"] = "ten"; }), "field level: expected a whole number of 32 bits"},
        {EditedText([](auto& j) { j["level"] = 3000000000LL; }), "field level: expected a whole number of 32 bits"},
        {EditedText([](auto& j) { j["isAutoBoss"] = 1; }), "field isAutoBoss: expected a flag"},
        {EditedText([](auto& j) { j["StaffDatas"][3]["isOwn"] = "yes"; }), "field StaffDatas[3].isOwn: expected a flag"},
        {EditedText([](auto& j) { j["HextechDatas"] = 5; }), "field HextechDatas: expected an array"},
        {EditedText([](auto& j) { j["power"] = 5; }), "field power: expected a big number is not an object"},
        {EditedText([](auto& j) { j["nickname"] = nullptr; }), "field nickname: expected a text"},
    };
    for (const auto& c : cases) {
        auto r = DataController::ReadUploadText(c.text);
        ASSERT_FALSE(r) << c.reason;
        EXPECT_EQ(r.error(), c.reason);
    }
}

TEST(UploadText, MissingKeysLeavePlainValuesAndUnknownKeysAreIgnored) {
    auto back = DataController::ReadUploadText(EditedText([](auto& j) {
        j.erase("rank");
        j.erase("lastYoil");
        j.erase("level");
        j["someLaterField"] = {1, 2, 3};
    }));
    ASSERT_TRUE(back) << back.error();
    // The plain value, not the "-" of a fresh record; worldBossRank still has its "-" because its
    // key was not erased.
    EXPECT_EQ(back->rank, "");
    EXPECT_EQ(back->lastYoil, 0);
    EXPECT_EQ(back->worldBossRank, "-");
}

TEST(UploadText, StringsWithInvalidBytesAreRepairedSoTheTextStillReads) {
    PlayerData r;
    // FF cannot occur in UTF-8 and turns into one U+FFFD, the bytes EF BF BD. The control byte 01
    // is valid and comes back unchanged.
    r.nickname = std::string("ab\xFF") + "\x01" + "마법사";
    auto back = DataController::ReadUploadText(DataController::UploadText(r));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->nickname, "ab\xEF\xBF\xBD\x01마법사");
}

TEST(UploadText, ShopAndTimeStoreListsAreKeptAsJsonTextInTheRecord) {
    TestWorld world;
    DataController::shopData().shopDatas.push_back({3, "dia_100", 2});
    // The save call writes the list into a text field of the record, so the check on that field
    // has to come after it.
    DataController::SaveShopData();
    EXPECT_EQ(DataController::playerData().shopDataJson, R"({"shopDatas":[{"index":3,"itemCode":"dia_100","buy_count":2}]})");
    DataController::timePackageData().datas.push_back({7, "dice", "주사위 패키지", "2024-05-01 10:00:00", true});
    DataController::SaveTimePackageData();
    EXPECT_EQ(DataController::playerData().timePackageDataJson,
              R"({"datas":[{"index":7,"type":"dice","name":"주사위 패키지","limitTime":"2024-05-01 10:00:00","isGetFreeRuby":true}]})");
    auto shop = RecordJson::ReadObject<ShopData>(DataController::playerData().shopDataJson);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->shopDatas[0].itemCode, "dia_100");
    EXPECT_FALSE(RecordJson::ReadObject<ShopData>(R"({"shopDatas":{}})"));
}

namespace {

// Base64 one bit at a time, as RFC 4648 describes it.
std::string PlainBase64(std::string_view bytes) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        acc = acc << 8 | c;
        // For "f", 0x66, eight bits wait: the top six are 25, 'Z', and two bits stay behind.
        // Shifted up by four below, they give 32, 'g', and two '=' fill the group. Bits already
        // written remain in acc above the waiting ones; the mask 63 drops them.
        for (bits += 8; bits >= 6; bits -= 6) out += kAlphabet[(acc >> (bits - 6)) & 63];
    }
    if (bits) out += kAlphabet[(acc << (6 - bits)) & 63];
    while (out.size() % 4) out += '=';
    return out;
}

}  // namespace

TEST(UploadText, Base64OfEveryLengthAndByteMatchesThePlainRule) {
    // Lengths around the 12- and 16-byte steps, every byte value, and the text encoded over its
    // own buffer with the room it asks for, with less (it must move first) and with none.
    std::string bytes;
    std::uint32_t seed = 7;
    for (int i = 0; i < 600; ++i) {
        // The fixed seed gives the same bytes on every run, so a failing length can be repeated.
        seed = seed * 1664525u + 1013904223u;
        bytes += static_cast<char>(i < 256 ? i : static_cast<int>(seed >> 24));
    }
    // Steps of 1 up to 70, then of 53, which ends on exactly 600: the last pass takes the whole
    // text and with it every byte value from 0 to 255.
    for (std::size_t length = 0; length <= bytes.size(); length += length < 70 ? 1 : 53) {
        const std::string_view input(bytes.data() + bytes.size() - length, length);
        const std::string expected = PlainBase64(input);
        EXPECT_EQ(Base64::Encode(input), expected) << length;
        for (std::size_t room : {Base64::HeadRoom(length), Base64::HeadRoom(length) / 2, std::size_t{0}}) {
            // '#' is not in the Base64 alphabet, so any room that EncodeTail neither overwrites
            // nor removes shows in the result.
            std::string text(room, '#');
            text += input;
            Base64::EncodeTail(text, room);
            EXPECT_EQ(text, expected) << length << " bytes after " << room;
        }
    }
}

TEST(UploadText, Base64IsStandardAndStrict) {
    EXPECT_EQ(Base64::Encode(""), "");
    EXPECT_EQ(Base64::Encode("f"), "Zg==");
    EXPECT_EQ(Base64::Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64::Encode("foo"), "Zm9v");
    EXPECT_EQ(Base64::Encode("\xFF\xFE"), "//4=");
    for (const char* text : {"Zg==", "Zm8=", "Zm9v", "Zm9v\r\n", ""}) EXPECT_TRUE(Base64::Decode(text)) << text;
    EXPECT_EQ(*Base64::Decode("Zm9v"), "foo");
    // "Zh==" is refused for its unused bits: h is 33, 100001 in binary, and the low four bits must
    // be zero, as they are in g, 32. "Zm-v" uses the URL alphabet; the others have a wrong length
    // or misplaced padding.
    for (const char* bad : {"Zg=", "Zg===", "Z", "Zm9v=", "Zh==", "Zg==Zg==", "Zm-v"}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}
