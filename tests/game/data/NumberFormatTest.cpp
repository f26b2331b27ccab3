/*
 * Pins how numbers become on-screen text: the table of Korean unit names, the one-unit and
 * two-unit forms, plain whole numbers, and ability values with decimals. Digits are grouped in
 * fours from the right, the group's index picks the unit, and the groups after the first one or
 * two are cut off, not rounded. The last test rebuilds the same texts with std::to_chars and
 * string cutting, and compares them over a wide spread of doubles.
 */
#include "data/DataController.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Index 0 is the empty unit and 1 to 17 are single names. Two-unit names fill 18 to 289, as 17
// first names times 16 second names make 272. Three-unit names fill 290 to 867, which is 2 x 17 x
// 17 = 578, starting with 만 and then 억.
TEST(NumberFormat, UnitTableHas868NamesWithoutHaeSecondInTwoUnitNames) {
    const auto& u = DataController::goldUnitArray();
    EXPECT_EQ(u[0], "");
    EXPECT_EQ(u[1], "만");
    EXPECT_EQ(u[3], "조");
    EXPECT_EQ(u[5], "해");
    EXPECT_EQ(u[17], "무");
    EXPECT_EQ(u[18], "만만");
    EXPECT_EQ(u[21], "만경");
    EXPECT_EQ(u[22], "만자");   // "만해" is left out
    EXPECT_EQ(u[289], "무무");
    EXPECT_EQ(u[290], "만만만");
    EXPECT_EQ(u[578], "만무무");
    EXPECT_EQ(u[579], "억만만");
    EXPECT_EQ(u[867], "억무무");
    // substr(3) drops the first Hangul syllable, three bytes in UTF-8, so just the second unit is
    // compared.
    for (int i = 18; i <= 289; ++i) EXPECT_NE(u[static_cast<std::size_t>(i)].substr(3), "해") << i;
}

TEST(NumberFormat, TopGroupsInKoreanUnits) {
    struct Case {
        BigValue value;
        const char* two;
        const char* one;
    };
    // With spacing on, the two-unit form keeps its trailing space when the second group is zero,
    // as in "1만 ". Leading zeros of the second group go: 100050000 splits into 1, 0005 and 0000,
    // which gives "1억 5만". The last row has 3472 digits, so its top group is 1000 and its unit
    // index is 3471 / 4 = 867, the end of the table.
    const Case cases[] = {
        {BigValue(0.0), "0", "0"},
        {BigValue(9999.0), "9999", "9999"},
        {BigValue(10000.0), "1만 ", "1만"},
        {BigValue(10005.0), "1만 5", "1만"},
        {BigValue(10500.0), "1만 500", "1만"},
        {BigValue(12005.0), "1만 2005", "1만"},
        {BigValue(12345.0), "1만 2345", "1만"},
        {BigValue(99999.0), "9만 9999", "9만"},
        {BigValue(123456789.0), "1억 2345만", "1억"},
        {BigValue(100000000.0), "1억 ", "1억"},
        {BigValue(100050000.0), "1억 5만", "1억"},
        {BigValue(1234567890123.0), "1조 2345억", "1조"},
        {BigValue::FromParts(1.5, 20), "1해 5000경", "1해"},
        {BigValue::FromParts(1, 72), "1만만 ", "1만만"},
        {BigValue::FromParts(1, 3471), "1000억무무 ", "1000억무무"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataController::FormatNumberTwo(c.value, true), c.two) << c.two;
        EXPECT_EQ(DataController::FormatNumberOne(c.value), c.one) << c.one;
        double d = c.value.ToDouble();
        // The plain double overloads are held to the same texts only where a double holds whole
        // numbers exactly; 10^3471 has no finite double at all.
        if (d < 1e15) {
            EXPECT_EQ(DataController::FormatNumberTwo(d, true), c.two);
            EXPECT_EQ(DataController::FormatNumberOne(d), c.one);
        }
    }
    EXPECT_EQ(DataController::FormatNumberTwo(12345, false), "1만2345");
    EXPECT_EQ(DataController::FormatNumberTwo(10000, false), "1만");
    EXPECT_EQ(DataController::FormatNumberTwo(std::int64_t{1234567890123}, true), "1조 2345억");
    // The value is rounded to 123457 before it is cut into 12 and 3457.
    EXPECT_EQ(DataController::FormatNumberTwo(123456.7f, true), "12만 3457");
}

TEST(NumberFormat, PastTheUnitTableShowsMantissaAndExponent) {
    // Exponent 3472 needs unit index 3472 / 4 = 868, one past the last name, so the text falls
    // back to a mantissa with at most two decimals.
    EXPECT_EQ(DataController::FormatNumberTwo(BigValue::FromParts(1.5, 3472), true), "1.5e3472");
    EXPECT_EQ(DataController::FormatNumberOne(BigValue::FromParts(2.345, 90000)), "2.35e90000");
    EXPECT_EQ(DataController::FormatNumberTwo(BigValue::Infinity(), true), "Infinity");
    EXPECT_EQ(DataController::FormatNumberTwo(BigValue::NaN(), true), "NaN");
}

TEST(NumberFormat, WholeNumberTextOfBigValues) {
    EXPECT_EQ(DataController::WholeNumberText(BigValue::FromParts(1.5, 20)), "150000000000000000000");
    // The mantissa's 17 digits are padded with a zero. Going through a double would end in 664,
    // since doubles of this size lie 16 apart.
    EXPECT_EQ(DataController::WholeNumberText(BigValue::FromParts(1.2345678901234567, 17)), "123456789012345670");
    EXPECT_EQ(DataController::WholeNumberText(BigValue(2.5)), "2");
    EXPECT_EQ(DataController::WholeNumberText(BigValue(-12345.0)), "-12345");
    EXPECT_EQ(DataController::FormatNumberTwo(BigValue(-12345.0), true), "-1만 2345");
}

TEST(NumberFormat, AbilityFormatRoundsHalvesToEven) {
    struct Case {
        double value;
        int remain;
        const char* text;
    };
    // Trailing zeros are dropped, so 3.0 with one decimal reads "3", and -0.4 loses its sign with
    // its digits. 0.125 is an exact tie and goes to the even 0.12, while 1.005 is stored slightly
    // below its written value and so rounds down to "1".
    const Case cases[] = {{0.5, 0, "0"},    {1.5, 0, "2"},      {2.5, 0, "2"},   {3.5, 0, "4"},
                          {12.5, 1, "12.5"}, {3.0, 1, "3"},      {0.0, 2, "0"},   {1.005, 2, "1"},
                          {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {9999.4, 0, "9999"}, {-0.4, 0, "0"},
                          {1234.5678, 3, "1234.568"}};
    for (const auto& c : cases) EXPECT_EQ(DataController::AbilityFormat(BigValue(c.value), c.remain), c.text) << c.value;
    // From 10000 on the decimals argument no longer matters and the two-unit form takes over.
    EXPECT_EQ(DataController::AbilityFormat(BigValue(10000.0), 2), DataController::FormatNumberTwo(BigValue(10000.0), true));
    EXPECT_EQ(DataController::AbilityFormat(BigValue(123456.789), 3), "12만 3457");
}

namespace {

// The unit texts as the general fixed formatter and whole-string cutting make them: the form
// every number on screen has had, kept here to hold the quicker one to it.
std::string FixedWholeText(double v) {
    // The longest finite double has 309 whole digits, so 400 characters leave room for the sign.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
    std::string s(buf, r.ptr);
    return s == "-0" ? "0" : s;
}

std::string TwoUnitsOf(std::string s, bool space) {
    std::string sign;
    if (!s.empty() && s.front() == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    const std::size_t n = s.size();
    if (n < 5) return sign + s;
    // The head takes the 1 to 4 digits left over by groups of four. For 123456789, n is 9, so head
    // is 1 and unit is (9 - 1) / 4 = 2, giving "1억", then 2345 with unit 1, "만". At least five
    // digits means unit is 1 or more, so unit - 1 stays valid.
    const std::size_t head = n % 4 == 0 ? 4 : n % 4, unit = (n - 1) / 4;
    const auto& units = DataController::goldUnitArray();
    std::string out = sign + s.substr(0, head) + units[unit] + (space ? " " : "");
    std::string next = s.substr(head, 4);
    // For "0000" the search returns npos and erase clears the whole string, which marks the second
    // group as absent.
    next.erase(0, next.find_first_not_of('0'));
    return next.empty() ? out : out + next + units[unit - 1];
}

}  // namespace

TEST(NumberFormat, UnitTextsAreTheFixedFormattersDigitsCut) {
    // Hand-picked edges: 0.49999999999999994 becomes 1 if rounded by adding 0.5 and flooring,
    // halves must go to even, and 9.2e18 and 1e19 lie on either side of the signed 64-bit limit.
    std::vector<double> values = {0.0, -0.0, 0.3, -0.3, 0.5, 1.5, 2.5, -2.5, 0.49999999999999994, 9999.5, 10000.5,
                                  12345.5, 99999999.5, 4503599627370495.5, 9007199254740993.0, 99999999999999984.0,
                                  1e17, 8.99e18, 9e18, 9.2e18, 1e19, 1.5e20, 123456789012.345};
    std::uint64_t state = 7;
    for (int i = 0; i < 20000; ++i) {   // every digit count up to 10^19, halves and fractions
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The fixed seed gives the same values on each run. The top 53 bits over 2^53 make a
        // fraction in [0, 1), and using it as an exponent spreads the values evenly over digit
        // counts rather than crowding them at the largest.
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
        const double v = std::pow(10.0, unit * 19);
        values.push_back(v);
        values.push_back(std::floor(v) + 0.5);
        values.push_back(-std::floor(v) - 0.5);
    }
    for (double v : values) {
        const std::string whole = FixedWholeText(v);
        ASSERT_EQ(DataController::WholeNumberText(v), whole) << v;
        for (bool space : {true, false}) {
            ASSERT_EQ(DataController::FormatNumberTwo(v, space), TwoUnitsOf(whole, space)) << v;
            // The big value is cut from its own whole text, because from 10^17 on that text may
            // differ from the double's.
            ASSERT_EQ(DataController::FormatNumberTwo(BigValue(v), space), TwoUnitsOf(DataController::WholeNumberText(BigValue(v)), space)) << v;
        }
    }
    // Below 10^17 a big value's text is its double's.
    for (double v : values) {
        if (std::fabs(v) >= 1e17) continue;
        ASSERT_EQ(DataController::WholeNumberText(BigValue(v)), FixedWholeText(BigValue(v).ToDouble())) << v;
    }
    // 99999999999999900 must not round up to 10경; the digits past the second group are simply cut.
    EXPECT_EQ(DataController::FormatNumberTwo(BigValue::FromParts(9.99999999999999, 16), true), "9경 9999조");
    EXPECT_EQ(DataController::FormatNumberTwo(std::nan(""), true), "NaN");
    EXPECT_EQ(DataController::FormatNumberTwo(-HUGE_VAL, true), "-Infinity");
    EXPECT_EQ(DataController::FormatNumberTwo(-123456789, true), "-1억 2345만");
    EXPECT_EQ(DataController::FormatNumberOne(-123456789.0), "-1억");
}
