/*
 * Checks BigValue, a decimal number held as a double mantissa and a 64-bit exponent, against
 * expected results. Constant tables filled from BigValueVectors.inc drive the arithmetic,
 * comparison, power, rounding and text tests, which build their operands with FromParts and judge
 * results through Distance. Later tests use literals for special values, saturation, conversions,
 * parsing and JSON, and the last one compares the normal form bit by bit with a slower reference
 * built on log10. The tests share nothing but constant tables, so their order does not matter.
 */
#include "data/BigValue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "BigValueVectors.inc"

namespace {

// Relative distance of two normal-form values, allowing the exponent to differ by one at the
// 10 / 1 boundary.
double Distance(BigValue got, double m, std::int64_t e) {
    // Zero has no relative distance, so it must match exactly. The special cases answer 0 or 1,
    // and 1 is far above the literal tolerances used below.
    if (m == 0) return got.IsZero() ? 0 : 1;
    if (e == BigValue::kInfExponent) return got.IsInfinity() && (got.mantissa() < 0) == (m < 0) ? 0 : 1;
    double gm = got.mantissa();
    std::int64_t ge = got.exponent();
    // Example: want 9.9999999e4, got 1.0e5. The exponent is one higher, so 1.0 is scaled to 10 and
    // compared with 9.9999999, a distance of about 1e-8 instead of a complete mismatch.
    if (ge == e + 1) gm *= 10;
    else if (ge + 1 == e) m *= 10;
    else if (ge != e) return 1;
    return std::fabs(gm - m) / std::fabs(m);
}

struct ArithCase {
    char op;
    double m1;
    std::int64_t e1;
    double m2;
    std::int64_t e2;
    double m;
    std::int64_t e;
    double tolerance;
};
const ArithCase kArith[] = {BIGVALUE_ARITH_VECTORS};

struct PowCase {
    double m;
    std::int64_t e;
    double power;
    double rm;
    std::int64_t re;
    double tolerance;
};
const PowCase kPow[] = {BIGVALUE_POW_VECTORS};

struct Part {
    double m;
    std::int64_t e;
};
struct RoundCase {
    double m;
    std::int64_t e;
    Part results[4];   // floor, ceiling, truncate, round
};
const RoundCase kRound[] = {BIGVALUE_ROUND_VECTORS};

struct TextCase {
    double m;
    std::int64_t e;
    const char* text;
};
const TextCase kText[] = {BIGVALUE_TEXT_VECTORS};

}  // namespace

TEST(BigValue, ArithmeticMatchesExactDecimalArithmetic) {
    for (const auto& c : kArith) {
        BigValue a = BigValue::FromParts(c.m1, c.e1), b = BigValue::FromParts(c.m2, c.e2);
        BigValue r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
        EXPECT_LE(Distance(r, c.m, c.e), c.tolerance)
            << c.m1 << "e" << c.e1 << " " << c.op << " " << c.m2 << "e" << c.e2 << " gave " << r.mantissa() << "e"
            << r.exponent() << ", want " << c.m << "e" << c.e;
        // Distance alone would accept 10e4 for 1e5, because it rescales neighbouring exponents, so
        // the mantissa range needs its own check. Zero is exempt: its mantissa is 0.
        EXPECT_TRUE(r.IsZero() || (std::fabs(r.mantissa()) >= 1 && std::fabs(r.mantissa()) < 10));
    }
}

TEST(BigValue, ComparisonAgreesWithTheSignOfTheExactDifference) {
    for (const auto& c : kArith) {
        // A subtraction row already carries the sign of a - b in m, so it doubles as a comparison
        // case.
        if (c.op != '-') continue;
        BigValue a = BigValue::FromParts(c.m1, c.e1), b = BigValue::FromParts(c.m2, c.e2);
        if (c.m == 0) EXPECT_TRUE(a == b);
        else EXPECT_EQ(a < b, c.m < 0) << c.m1 << "e" << c.e1 << " vs " << c.m2 << "e" << c.e2;
        EXPECT_EQ(a > b, c.m > 0);
    }
}

TEST(BigValue, PowersMatchExactDecimalArithmetic) {
    for (const auto& c : kPow) {
        BigValue r = BigValue::Pow(BigValue::FromParts(c.m, c.e), c.power);
        EXPECT_LE(Distance(r, c.rm, c.re), c.tolerance)
            << c.m << "e" << c.e << " ^ " << c.power << " gave " << r.mantissa() << "e" << r.exponent();
    }
}

TEST(BigValue, RoundingMatchesExactDecimalArithmetic) {
    for (const auto& c : kRound) {
        BigValue v = BigValue::FromParts(c.m, c.e);
        // to and from a double: up to three roundings of the mantissa
        const BigValue got[4] = {v.Floor(), v.Ceiling(), v.Truncate(), v.Round()};
        // The entries of got follow the column order of RoundCase::results, so i picks the same
        // operation on both sides. The bound is about nine times the double epsilon of 2.2e-16.
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(Distance(got[i], c.results[i].m, c.results[i].e), 2e-15) << c.m << "e" << c.e << " rounding " << i;
    }
}

TEST(BigValue, TextFormMatchesTheGeneralFifteenDigitFormat) {
    for (const auto& c : kText) {
        BigValue v = BigValue::FromParts(c.m, c.e);
        EXPECT_EQ(v.ToString(), c.text);
        // Keeping fifteen significant digits can move a value by up to 5e-15 of its size, hence a
        // bound of 1e-14 on the way back and not equality.
        auto back = BigValue::Parse(v.ToString());
        ASSERT_TRUE(back) << c.text;
        EXPECT_LE(Distance(*back, c.m, c.e), 1e-14) << c.text;
    }
}

TEST(BigValue, NormalFormAndSpecialValues) {
    EXPECT_EQ(BigValue(0.0), BigValue());
    EXPECT_EQ(BigValue(-0.0).mantissa(), 0.0);
    // -0.0 == 0.0 is true, so the line above cannot tell the two apart; the sign bit can.
    EXPECT_FALSE(std::signbit(BigValue(-0.0).mantissa()));
    EXPECT_EQ(BigValue(1234.5).mantissa(), 1.2345);
    EXPECT_EQ(BigValue(1234.5).exponent(), 3);
    EXPECT_EQ(BigValue::FromParts(150, 15), BigValue::FromParts(1.5, 17));
    EXPECT_TRUE(BigValue(std::nan("")).IsNaN());
    EXPECT_TRUE(BigValue(HUGE_VAL).IsInfinity());
    EXPECT_EQ(BigValue(-HUGE_VAL).Sign(), -1);
    // 5e-324 is the smallest positive double. Scaling it in one step would need 10^324, which a
    // double cannot hold.
    EXPECT_EQ(BigValue(5e-324).exponent(), -324);
    EXPECT_TRUE(BigValue::NaN() != BigValue::NaN());
    EXPECT_FALSE(BigValue::NaN() < BigValue(1.0));
    EXPECT_TRUE(BigValue::Infinity() > BigValue::FromParts(9.9, BigValue::kInfExponent - 1));
    EXPECT_TRUE(BigValue::Infinity(true) < BigValue::FromParts(-9.9, BigValue::kInfExponent - 1));
    EXPECT_TRUE((BigValue::Infinity() - BigValue::Infinity()).IsNaN());
    EXPECT_TRUE((BigValue(1.0) / BigValue()).IsInfinity());
    EXPECT_TRUE((BigValue() / BigValue()).IsNaN());
}

TEST(BigValue, ExponentsSaturateInsteadOfOverflowing) {
    // huge + huge is 10 x 10^(kInfExponent - 1); normal form raises that exponent to kInfExponent,
    // which counts as infinite.
    BigValue huge = BigValue::FromParts(5, BigValue::kInfExponent - 1);
    EXPECT_TRUE((huge * huge).IsInfinity());
    EXPECT_TRUE((huge + huge).IsInfinity());
    BigValue tiny = BigValue::FromParts(5, -BigValue::kInfExponent + 1);
    EXPECT_TRUE((tiny * tiny).IsZero());
    EXPECT_TRUE((tiny / huge).IsZero());
    // The exponent of the result would be 1e19, above the int64 maximum of about 9.22e18, so it
    // has to saturate before it becomes an integer.
    EXPECT_TRUE(BigValue::Pow(BigValue(10.0), 1e19).IsInfinity());
    EXPECT_TRUE(BigValue::Pow(BigValue(10.0), -1e19).IsZero());
    EXPECT_EQ(BigValue::Pow10(300), BigValue::FromParts(1, 300));
}

TEST(BigValue, ConversionsToBuiltInNumbersSaturate) {
    EXPECT_EQ(BigValue(1234567.0).ToDouble(), 1234567.0);
    // Conversion cuts towards zero: -2.9 gives -2, where a floor would give -3.
    EXPECT_EQ(BigValue(2.9).ToInt(), 2);
    EXPECT_EQ(BigValue(-2.9).ToInt64(), -2);
    EXPECT_EQ(BigValue::FromParts(1, 30).ToInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(BigValue::FromParts(-1, 30).ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(BigValue::NaN().ToInt(), 0);
    EXPECT_TRUE(std::isinf(BigValue::FromParts(1, 400).ToDouble()));
    EXPECT_EQ(BigValue::FromParts(1, -400).ToDouble(), 0.0);
    EXPECT_EQ(BigValue(std::int64_t{1} << 52).ToInt64(), std::int64_t{1} << 52);
    // The step of a double just above 1 is about 2.2e-16, so the bound lets the round trip end one
    // step high at worst.
    for (double d : {1.0, 3.0, 7.0, 123456789.0, 999999999999999.0, 0.1, 2.5e-7, 1e300})
        EXPECT_NEAR(BigValue(d).ToDouble() / d, 1.0, 3e-16) << d;
}

TEST(BigValue, StoredGoldTextCases) {
    struct Case {
        BigValue value;
        const char* text;
    };
    const Case cases[] = {
        {BigValue(), "0"},
        {BigValue(1234567.0), "1234567"},
        {BigValue::FromParts(1.5, 17), "1.5E+17"},
        {BigValue::FromParts(2.5, 25), "2.5E+25"},
        {BigValue::FromParts(1, 21), "1E+21"},
        {BigValue::FromParts(1.5, -7), "1.5E-7"},
        {BigValue(0.5), "0.5"},
        {BigValue::NaN(), "NaN"},
        {BigValue::Infinity(), "Infinity"},
        {BigValue::Infinity(true), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
        auto back = BigValue::Parse(c.text);
        ASSERT_TRUE(back) << c.text;
        if (c.value.IsNaN()) EXPECT_TRUE(back->IsNaN());
        else EXPECT_LE(Distance(*back, c.value.mantissa(), c.value.exponent()), 1e-15) << c.text;
    }
}

TEST(BigValue, ReadsEveryTextFormAndRefusesTheRest) {
    struct Case {
        const char* text;
        double m;
        std::int64_t e;
    };
    // 25e9999999999 becomes 2.5 with exponent 9999999999 + 1 = 10000000000, which no longer fits
    // 32 bits.
    const Case good[] = {
        {"2.5E+25", 2.5, 25}, {"1.5e300", 1.5, 300}, {"123", 1.23, 2},      {"-4e-3", -4, -3},
        {"25e9999999999", 2.5, 10000000000},     {"0.000123", 1.23, -4}, {"+7", 7, 0}, {"0", 0, 0},
    };
    for (const auto& c : good) {
        auto v = BigValue::Parse(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_LE(Distance(*v, c.m, c.e), 1e-15) << c.text;
    }
    // Past 300 characters the rest counts as digits only.
    std::string long_text = "1" + std::string(399, '0');
    auto v = BigValue::Parse(long_text);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->exponent(), 399);
    EXPECT_EQ(v->mantissa(), 1.0);

    // Lower-case nan and inf are refused although NaN and Infinity are read in the test above. The
    // message must repeat the input, even when it is empty.
    for (const char* bad : {"", "abc", "1.2.3", "nan", "1e", "e5", "1e5.5", "1,000", "12abc", "inf", "0x10", "1eE2"}) {
        std::string error;
        EXPECT_FALSE(BigValue::Parse(bad, &error)) << bad;
        EXPECT_EQ(error, std::string("Invalid argument: ") + bad);
    }
}

TEST(BigValue, JsonFormHoldsMantissaThenExponent) {
    // ordered_json keeps insertion order, so dump shows the order of writing; plain json would
    // sort exponent before mantissa.
    nlohmann::ordered_json out;
    BigValue::FromParts(1.5, 300).WriteJson(out);
    EXPECT_EQ(out.dump(), R"({"mantissa":1.5,"exponent":300})");
    BigValue().WriteJson(out);
    EXPECT_EQ(out.dump(), R"({"mantissa":0.0,"exponent":0})");

    auto read = [](const char* text) { return BigValue::ReadJson(nlohmann::json::parse(text)); };
    EXPECT_EQ(*read(R"({"mantissa":1.5,"exponent":300})"), BigValue::FromParts(1.5, 300));
    EXPECT_EQ(*read(R"({"mantissa":15,"exponent":2})"), BigValue(1500.0));   // brought to normal form
    EXPECT_EQ(*read(R"({})"), BigValue());
    EXPECT_TRUE(read(R"({"mantissa":null,"exponent":0})")->IsNaN());
    // An exponent at the int64 maximum saturates to infinity, while 18446744073709551615 below
    // does not fit int64 and is refused instead of wrapping to -1.
    EXPECT_TRUE(read(R"({"mantissa":1,"exponent":9223372036854775807})")->IsInfinity());
    EXPECT_FALSE(read(R"({"mantissa":"1","exponent":0})"));
    EXPECT_FALSE(read(R"({"mantissa":1,"exponent":1.5})"));
    EXPECT_FALSE(read(R"({"mantissa":1,"exponent":18446744073709551615})"));
    EXPECT_FALSE(read(R"([1,2])"));
}

namespace {

// The normal form as the log10 of the value places it: the form every stored and computed
// number has had, so a faster placement must land on the same bits.
std::pair<double, std::int64_t> NormalByLog10(double m, std::int64_t e) {
    auto power = [](int k) { return std::strtod(("1e" + std::to_string(k)).c_str(), nullptr); };
    double a = std::fabs(m);
    if (a >= 1 && a < 10) return {m, e};
    // For 5e-324 the direct factor would be 10^324, which overflows. Scaled by 1e300 first, k is
    // -24, the factor is 10^24 and the exponent ends at -300 - 24 = -324.
    if (a < 1e-300) {
        m *= 1e300;
        e -= 300;
        a = std::fabs(m);
    }
    const int k = static_cast<int>(std::floor(std::log10(a)));
    m = k >= 0 ? m / power(k) : m * power(-k);
    e += k;
    // log10 rounds, so k can be one off next to a power of ten; one more shift brings the mantissa
    // back into [1, 10).
    if (std::fabs(m) >= 10) {
        m /= 10;
        e += 1;
    } else if (std::fabs(m) < 1) {
        m *= 10;
        e -= 1;
    }
    return {m, e};
}

}  // namespace

TEST(BigValue, NormalFormIsTheOneLog10Gives) {
    std::vector<double> values;
    // Every power of ten a double holds, a few steps of the last digit either side of it, and
    // the numbers just short of the next power (where a rounded log10 can land on either side).
    for (int k = -323; k <= 308; ++k) {
        double p = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
        double up = p, down = p;
        for (int i = 0; i < 4; ++i) {
            values.push_back(up);
            values.push_back(down);
            up = std::nextafter(up, HUGE_VAL);
            down = std::nextafter(down, 0.0);
        }
        values.push_back(p * 9.999999999999);
        values.push_back(p * 1.000000000001);
        values.push_back(p * 3.0);
    }
    std::uint64_t state = 12345;   // spread over the whole range: mantissa digits and exponents
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits divided by 2^53 give a number in [0, 1), so the power below runs from
        // -320 to just under 310. The fixed seed repeats the same values on every run.
        const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
        values.push_back(std::pow(10.0, unit * 630 - 320));
    }
    values.insert(values.end(), {5e-324, 1e-310, 1e-300, 0.5, 0.99999999999999989, 9.9999999999999982, 10, 12345.6789,
                                 1.7976931348623157e308});
    for (double v : values) {
        for (double s : {v, -v}) {
            // Both kinds occur in the list: 3 x 1e308 overflows to infinity, and stepping down
            // from 1e-323 reaches 0 after two steps.
            if (s == 0 || std::isinf(s)) continue;
            auto [m, e] = NormalByLog10(s, 0);
            BigValue got(s);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(got.mantissa()), std::bit_cast<std::uint64_t>(m)) << s;
            ASSERT_EQ(got.exponent(), e) << s;
            // A start exponent of 40 must only shift the result: 12345.6789 ends at 40 + 4 = 44
            // with the same mantissa.
            auto [fm, fe] = NormalByLog10(s, 40);
            BigValue parts = BigValue::FromParts(s, 40);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(parts.mantissa()), std::bit_cast<std::uint64_t>(fm)) << s;
            ASSERT_EQ(parts.exponent(), fe) << s;
        }
    }
}
