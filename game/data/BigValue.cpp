/*
 * Does arithmetic, comparison, rounding and text and JSON conversion on decimal numbers held as a
 * double mantissa and a 64-bit exponent. Outside numbers enter through the constructors, Parse,
 * ReadJson or FromParts, and any mantissa outside 1 to 10 goes on to Normalise, which finds its
 * power of ten with FloorLog10 and the shared table. The operators rely on operands in normal form
 * and return normal form, so they need at most one step of adjustment in the common case.
 * Exponents are summed in 128 bits and checked against the limits before they are narrowed, which
 * turns overflow into infinity and underflow into zero.
 */
#include "data/BigValue.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

// Sections: powers of ten · normal form · arithmetic · comparison · rounding and powers ·
// conversions · text form · JSON form

namespace {

__extension__ typedef __int128 Wide;   // exponent sums never overflow in it

// 10^0 .. 10^22 are exact doubles.
constexpr std::array<double, 23> kExact = [] {
    // The running product stays exact up to 10^22 because 5^22 still fits a double's 53-bit
    // mantissa; 10^23 does not, so the table must not be extended this way.
    std::array<double, 23> t{};
    double p = 1;
    for (double& v : t) {
        v = p;
        p *= 10;
    }
    return t;
}();

constexpr int kTableLow = -340;
constexpr int kTableHigh = 308;

constexpr std::size_t kTableSize = kTableHigh - kTableLow + 1;

// 10^k correctly rounded, k in [kTableLow, kTableHigh] (read from text once, so every entry is
// the nearest double and not an accumulated product), and floor(log10) of each entry as
// std::log10 gives it.
struct Powers {
    std::array<double, kTableSize> value{};
    std::array<int, kTableSize> floorLog{};
};

// Built on first use; the function-local static makes that first call thread-safe.
const Powers& PowerTables() {
    static const Powers tables = [] {
        Powers t;
        for (int k = kTableLow; k <= kTableHigh; ++k) {
            char text[16];
            int n = std::snprintf(text, sizeof text, "1e%d", k);
            // from_chars leaves its target untouched when the number is out of range, so powers
            // too small for a double stay 0.
            double v = 0;
            std::from_chars(text, text + n, v);
            const auto i = static_cast<std::size_t>(k - kTableLow);
            t.value[i] = v;
            // The zero entries are kept away from log10, whose minus infinity could not be cast to
            // int.
            t.floorLog[i] = v > 0 ? static_cast<int>(std::floor(std::log10(v))) : 0;
        }
        return t;
    }();
    return tables;
}

// Out-of-range powers give 0 or infinity instead of an index outside the table. FloorLog10 relies
// on this: for a = 1.7e308 it asks for 10^309, and the infinity ends its loop.
double Power10(int k) {
    if (k >= 0 && k <= 22) return kExact[static_cast<std::size_t>(k)];
    if (k < kTableLow) return 0;
    if (k > kTableHigh) return HUGE_VAL;
    return PowerTables().value[static_cast<std::size_t>(k - kTableLow)];
}

// floor(log10(a)) as std::log10 gives it, for 1e-300 <= a < inf. Away from the powers of ten the
// binary exponent and the table settle it; a power itself (10, 100, ...) has its answer in the
// table; within 1e-12 of one, the rounded log10 may land on either side, so it is asked (a normal
// form must come out bit for bit the same either way).
int FloorLog10(double a) {
    const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
    // The estimate must never be too high, as the loop below only moves up. For a = 1000, binary
    // is 9, 9 x 78913 >> 18 is 2, and k starts at 1; the loop raises it to 3. Multiply and shift
    // avoid a log10 call.
    int k = ((binary * 78913) >> 18) - 1;   // floor(binary x log10 2), less up to two
    while (a >= Power10(k + 1)) ++k;
    const double lo = Power10(k), hi = Power10(k + 1);
    if (a == lo) return PowerTables().floorLog[static_cast<std::size_t>(k - kTableLow)];
    if (a < lo * (1 + 1e-12) || a > hi * (1 - 1e-12)) return static_cast<int>(std::floor(std::log10(a)));
    return k;
}

}  // namespace

// ---- normal form -------------------------------------------------------------------------

BigValue BigValue::NaN() { return {std::numeric_limits<double>::quiet_NaN(), 0, 0}; }

BigValue BigValue::Infinity(bool negative) { return {negative ? -1.0 : 1.0, kInfExponent, 0}; }

// m is normal (1 <= |m| < 10); e may be anything a sum of two exponents gives.
static BigValue Finish(double m, Wide e) {
    // Both limits are tested while e is still wide, so the cast below cannot lose bits.
    if (e >= BigValue::kInfExponent) return BigValue::Infinity(m < 0);
    if (e <= -BigValue::kInfExponent) return BigValue();
    return BigValue::FromParts(m, static_cast<std::int64_t>(e));
}

// Brings any mantissa to 1 <= |m| < 10 and moves the removed power of ten into the exponent. NaN,
// zero and infinity leave first because FloorLog10 has no answer for them.
BigValue BigValue::Normalise(double m, std::int64_t e) {
    if (m != m) return NaN();
    if (m == 0) return BigValue();
    if (std::isinf(m)) return Infinity(m < 0);
    Wide exp = e;
    double a = std::fabs(m);
    // FloorLog10 needs at least 1e-300, and subnormal doubles have no usable binary exponent.
    // Scaling by 1e300 lifts even the smallest of them into range, and the exponent pays it back.
    if (a < 1e-300) {
        m *= 1e300;
        exp -= 300;
        a = std::fabs(m);
    }
    int k = FloorLog10(a);
    // Both branches use a positive power, which is exact up to 10^22: 12345 has k = 4 and becomes
    // 1.2345, while 0.025 has k = -2 and becomes 0.025 x 100 = 2.5.
    m = k >= 0 ? m / Power10(k) : m * Power10(-k);
    exp += k;
    a = std::fabs(m);
    // Rounding, in log10 or in the scaling itself, can leave the mantissa just outside the range;
    // one step of ten puts it back.
    if (a >= 10) {
        m /= 10;
        exp += 1;
    } else if (a < 1) {
        m *= 10;
        exp -= 1;
    }
    if (exp >= kInfExponent) return Infinity(m < 0);
    if (exp <= -kInfExponent) return BigValue();
    return {m, static_cast<std::int64_t>(exp), 0};
}

BigValue BigValue::FromParts(double mantissa, std::int64_t exponent) {
    if (mantissa != mantissa) return NaN();
    // Zero is tested before the exponent, so a zero mantissa gives plain zero even with the
    // infinity exponent.
    if (mantissa == 0) return BigValue();
    if (exponent == kInfExponent || std::isinf(mantissa)) return Infinity(mantissa < 0);
    if (exponent <= -kInfExponent) return BigValue();
    double a = std::fabs(mantissa);
    if (a >= 1 && a < 10) return {mantissa, exponent, 0};
    return Normalise(mantissa, exponent);
}

BigValue::BigValue(double value) {
    double a = std::fabs(value);
    // Fast path: the value is its own mantissa and the exponent keeps its default 0. NaN fails
    // both comparisons and goes on to Normalise.
    if (a >= 1 && a < 10) {
        m_ = value;
        return;
    }
    *this = Normalise(value, 0);
}

BigValue::BigValue(std::int64_t value) : BigValue(static_cast<double>(value)) {}

// ---- arithmetic --------------------------------------------------------------------------

BigValue BigValue::operator-() const {
    // Negating zero would create -0, which the normal form rules out.
    if (m_ == 0 || IsNaN()) return *this;
    return {-m_, e_, 0};
}

BigValue operator+(BigValue a, BigValue b) {
    // Zero has exponent 0, so it cannot take part in the alignment below: in 0 + 5e-30 it would
    // count as the larger operand with a gap of 30, and the sum would come out as 0.
    if (a.m_ == 0) return b;
    if (b.m_ == 0) return a;
    if (a.e_ == BigValue::kInfExponent || b.e_ == BigValue::kInfExponent) {
        if (a.IsNaN() || b.IsNaN()) return BigValue::NaN();
        // Infinities have mantissa +1 or -1, so equal mantissas mean equal signs; opposite ones
        // have no defined sum.
        if (a.IsInfinity() && b.IsInfinity()) return a.m_ == b.m_ ? a : BigValue::NaN();
        return a.IsInfinity() ? a : b;
    }
    if (a.e_ < b.e_) std::swap(a, b);
    // The distance between two int64 exponents can exceed int64. Subtracting as unsigned gives the
    // right value, since a has the larger exponent after the swap.
    std::uint64_t gap = static_cast<std::uint64_t>(a.e_) - static_cast<std::uint64_t>(b.e_);
    // From a gap of 18 on, b adds less than 1e-17 to a mantissa of at least 1, too little to
    // change a double. NaN has exponent 0 and may be on either side, so both are asked before a is
    // returned.
    if (gap > 17) return a.IsNaN() || b.IsNaN() ? BigValue::NaN() : a;
    double m = a.m_ + b.m_ / kExact[gap];
    double abs = std::fabs(m);
    if (abs >= 1 && abs < 10) return {m, a.e_, 0};
    // A carry needs one step only: 9.5 + 0.7 gives 10.2, stored as 1.02 with the exponent one
    // higher.
    if (abs >= 10 && abs < 100) {
        if (a.e_ + 1 == BigValue::kInfExponent) return BigValue::Infinity(m < 0);
        return {m / 10, a.e_ + 1, 0};
    }
    return BigValue::Normalise(m, a.e_);   // cancellation, zero or NaN
}

BigValue operator*(BigValue a, BigValue b) {
    if (a.e_ == BigValue::kInfExponent || b.e_ == BigValue::kInfExponent) {
        if (a.IsNaN() || b.IsNaN() || a.m_ == 0 || b.m_ == 0) return BigValue::NaN();
        return BigValue::Infinity((a.m_ < 0) != (b.m_ < 0));
    }
    // Two normal mantissas multiply to less than 100, so one division by ten is enough: 4e3 x 5e2
    // gives 20 and exponent 5, then 2 and exponent 6.
    double m = a.m_ * b.m_;
    if (m == 0) return BigValue();
    if (m != m) return BigValue::NaN();
    Wide e = static_cast<Wide>(a.e_) + b.e_;
    if (std::fabs(m) >= 10) {
        m /= 10;
        e += 1;
    }
    if (e >= BigValue::kInfExponent) return BigValue::Infinity(m < 0);
    if (e <= -BigValue::kInfExponent) return BigValue();
    return {m, static_cast<std::int64_t>(e), 0};
}

BigValue operator/(BigValue a, BigValue b) {
    if (a.IsNaN() || b.IsNaN()) return BigValue::NaN();
    // Zero carries no sign, so the sign of the infinity comes from the numerator alone.
    if (b.m_ == 0) return a.m_ == 0 ? BigValue::NaN() : BigValue::Infinity(a.m_ < 0);
    if (a.IsInfinity()) return b.IsInfinity() ? BigValue::NaN() : BigValue::Infinity((a.m_ < 0) != (b.m_ < 0));
    if (b.IsInfinity() || a.m_ == 0) return BigValue();
    double m = a.m_ / b.m_;
    Wide e = static_cast<Wide>(a.e_) - b.e_;
    // The quotient of two normal mantissas lies between 0.1 and 10: 2e3 / 8e1 gives 0.25 and
    // exponent 2, then 2.5 and exponent 1, which is 25.
    if (std::fabs(m) < 1) {
        m *= 10;
        e -= 1;
    }
    if (e >= BigValue::kInfExponent) return BigValue::Infinity(m < 0);
    if (e <= -BigValue::kInfExponent) return BigValue();
    return {m, static_cast<std::int64_t>(e), 0};
}

// ---- comparison --------------------------------------------------------------------------

std::partial_ordering operator<=>(const BigValue& a, const BigValue& b) {
    // Has to come first: Sign() of NaN is 0, so it would otherwise compare as equal to zero.
    if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
    int sa = a.Sign(), sb = b.Sign();
    if (sa != sb) return sa <=> sb;
    if (sa == 0) return std::partial_ordering::equivalent;
    if (a.e_ != b.e_) {
        auto byExponent = a.e_ <=> b.e_;
        // For negative values the larger exponent is the smaller number: -2e5 < -3e4. Infinity
        // needs no case of its own, as its exponent is above every finite one.
        return sa > 0 ? byExponent : 0 <=> byExponent;
    }
    return a.m_ <=> b.m_;
}

// ---- rounding and powers -----------------------------------------------------------------

BigValue BigValue::Floor() const {
    if (!IsFinite() || m_ == 0 || e_ >= 17) return *this;
    // A negative exponent means a magnitude below 1, so the sign alone decides between -1 and 0.
    if (e_ < 0) return m_ < 0 ? BigValue(-1.0) : BigValue();
    return BigValue(std::floor(ToDouble()));
}

BigValue BigValue::Ceiling() const {
    if (!IsFinite() || m_ == 0 || e_ >= 17) return *this;
    if (e_ < 0) return m_ > 0 ? BigValue(1.0) : BigValue();
    return BigValue(std::ceil(ToDouble()));
}

BigValue BigValue::Truncate() const {
    if (!IsFinite() || m_ == 0 || e_ >= 17) return *this;
    if (e_ < 0) return BigValue();
    return BigValue(std::trunc(ToDouble()));
}

BigValue BigValue::Round() const {
    if (!IsFinite() || m_ == 0 || e_ >= 17) return *this;
    if (e_ < -1) return BigValue();
    // The magnitude is |m| / 10 here, so 0.6 becomes 1, while exactly 0.5 goes to the even
    // neighbour 0.
    if (e_ == -1) return std::fabs(m_) > 5 ? BigValue(m_ < 0 ? -1.0 : 1.0) : BigValue();
    return BigValue(std::nearbyint(ToDouble()));   // the default rounding mode: halves to even
}

BigValue BigValue::Abs() const { return m_ < 0 ? -*this : *this; }

double BigValue::Log10() const {
    if (IsNaN() || m_ < 0) return std::numeric_limits<double>::quiet_NaN();
    if (m_ == 0) return -HUGE_VAL;
    if (IsInfinity()) return HUGE_VAL;
    return std::log10(m_) + static_cast<double>(e_);
}

// 10^x for a real x, split so the whole part goes to the exponent exactly.
static BigValue TenTo(double x) {
    if (x != x) return BigValue::NaN();
    double whole = std::floor(x);
    // The bounds lie just inside the int64 range, so the cast of the whole part below cannot
    // overflow.
    if (whole >= 9.2e18) return BigValue::Infinity();
    if (whole <= -9.2e18) return BigValue();
    // The fraction is never negative because whole is a floor: x = -1.5 splits into -2 and 0.5,
    // giving 3.162e-2. Should pow round up to 10, FromParts normalises it.
    double m = std::pow(10.0, x - whole);
    return BigValue::FromParts(m, static_cast<std::int64_t>(whole));
}

BigValue BigValue::Pow10(double power) { return TenTo(power); }

BigValue BigValue::Pow(BigValue base, double power) {
    // Comes before the NaN test, so the power 0 gives 1 for every base, NaN included.
    if (power == 0) return BigValue(1.0);
    if (base.IsNaN() || power != power) return NaN();
    bool whole = std::floor(power) == power;
    bool odd = whole && std::fabs(power) < 9e15 && std::fmod(std::fabs(power), 2.0) == 1.0;
    if (base.m_ == 0) return power > 0 ? BigValue() : Infinity(false);
    if (base.IsInfinity()) {
        if (power < 0) return BigValue();
        return Infinity(base.m_ < 0 && odd);
    }
    // A negative base has no real result for a fractional power.
    if (base.m_ < 0 && !whole) return NaN();
    if (whole && std::fabs(power) < 4e18) {
        // Squaring keeps every step's rounding relative, so whole powers stay precise.
        auto n = static_cast<std::uint64_t>(std::fabs(power));
        BigValue result(1.0), square = base;
        while (n) {
            // One round per binary digit of n: for the power 5 (binary 101) the result takes base,
            // skips base^2 and takes base^4.
            if (n & 1) result *= square;
            n >>= 1;
            if (n) square *= square;
        }
        // A negative power is the reciprocal of the positive one, so a product that saturated to
        // infinity ends as zero.
        return power < 0 ? BigValue(1.0) / result : result;
    }
    // p * log10|v| = p * e + p * log10|m|, with the whole part of p * e kept apart.
    double pe = power * static_cast<double>(base.e_);
    double pw = std::floor(pe);
    // For 2e3 to the power 2.5, pe is 7.5 and pw is 7, frac is 0.5 + 2.5 x 0.30103 = 1.2526 and fw
    // is 1. The result is 10^0.2526 = 1.789 with exponent 8.
    double frac = (pe - pw) + power * std::log10(std::fabs(base.m_));
    double fw = std::floor(frac);
    double total = pw + fw;
    if (total >= 9.2e18) return Infinity(base.m_ < 0 && odd);
    if (total <= -9.2e18) return BigValue();
    BigValue r = FromParts(std::pow(10.0, frac - fw), static_cast<std::int64_t>(total));
    return base.m_ < 0 && odd ? -r : r;
}

// ---- conversions -------------------------------------------------------------------------

double BigValue::ToDouble() const {
    if (IsNaN()) return m_;
    if (IsInfinity()) return m_ < 0 ? -HUGE_VAL : HUGE_VAL;
    if (e_ >= 0 && e_ <= 22) return m_ * kExact[static_cast<std::size_t>(e_)];
    // Negative powers of ten are not exact doubles, so dividing by the exact positive power rounds
    // once: 3 / 10 gives the double nearest 0.3, which 3 x 0.1 does not.
    if (e_ < 0 && e_ >= -22) return m_ / kExact[static_cast<std::size_t>(-e_)];
    if (e_ > 308) return m_ < 0 ? -HUGE_VAL : HUGE_VAL;
    if (e_ >= -308) return m_ * Power10(static_cast<int>(e_));
    // Far below the smallest double; multiplying by m_ keeps the sign on the zero.
    if (e_ < -360) return 0.0 * m_;
    // Here 10^e itself is subnormal or zero and would lose digits, so the scaling is done in two
    // steps: 4e-310 is 4 x 1e-280 x 1e-30.
    return (m_ * Power10(static_cast<int>(e_) + 30)) * 1e-30;
}

std::int64_t BigValue::ToInt64() const {
    if (IsNaN()) return 0;
    double d = ToDouble();
    // The literal rounds to 2^63, one above the largest int64, so >= catches every double too
    // large for the cast. Infinity is caught here too.
    if (d >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

int BigValue::ToInt() const {
    if (IsNaN()) return 0;
    double d = ToDouble();
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

// ---- text form ---------------------------------------------------------------------------

// The general format with 15 significant digits: fixed for decimal exponents -4 to 14, else
// digits + "E" + sign + at least two exponent digits; trailing zeros dropped.
static std::string General15(double v) {
    char text[40];
    auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15);
    std::string s(text, r.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string BigValue::ToString() const {
    if (IsNaN()) return "NaN";
    if (IsInfinity()) return m_ > 0 ? "Infinity" : "-Infinity";
    if (m_ == 0) return "0";
    // General15 still picks the layout inside this range and pads its exponent to two digits: 2e-5
    // gives "2E-05", while 2e-7 takes the branch below and gives "2E-7".
    if (e_ >= -6 && e_ <= 20) return General15(ToDouble());
    // A mantissa just under 10 can round to "10" at 15 digits; "10E+25" is still read back by
    // Parse, as 1E+26.
    std::string s = General15(m_);
    s += 'E';
    if (e_ >= 0) s += '+';
    s += std::to_string(e_);
    return s;
}

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A plain decimal number: optional sign, digits with at most one '.', at least one digit.
std::optional<double> ReadDecimal(std::string_view s) {
    s = Trim(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        // The sign is taken off here because from_chars accepts no '+'; a second sign then fails
        // the character check below.
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int digits = 0, points = 0;
    for (char c : s) {
        // Checking each character also keeps out "inf" and "nan", which from_chars would accept.
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') ++points;
        else return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large when a non-zero digit stands before the point, else too small.
        std::size_t point = s.find('.');
        std::size_t first = s.find_first_not_of("0.");
        // from_chars reports both overflow and underflow as out of range, so the position of the
        // first non-zero digit tells them apart: before the point means too large, after it too
        // small.
        v = first != std::string_view::npos && (point == std::string_view::npos || first < point) ? HUGE_VAL : 0.0;
    } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

std::optional<std::int64_t> ReadWhole(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    std::int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up; trailing characters and values beyond int64 are both
    // refused.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<BigValue> BigValue::Parse(std::string_view text, std::string* error) {
    auto fail = [&]() -> std::optional<BigValue> {
        if (error) *error = "Invalid argument: " + std::string(text);
        return std::nullopt;
    };
    std::size_t split = text.find('e');
    // The names tested further down contain neither 'e' nor 'E', so they are not split here.
    if (split == std::string_view::npos) split = text.find('E');
    if (split != std::string_view::npos) {
        auto m = ReadDecimal(text.substr(0, split));
        auto e = ReadWhole(text.substr(split + 1));
        if (!m || !e || std::isinf(*m)) return fail();
        BigValue head(*m);
        if (head.IsZero()) return BigValue();
        // "12.5e3" has the head 1.25 with exponent 1, to which 3 is added, giving 1.25e4.
        return Finish(head.m_, static_cast<Wide>(head.e_) + *e);
    }
    if (text == "NaN") return NaN();
    if (text == "Infinity") return Infinity(false);
    if (text == "-Infinity") return Infinity(true);
    // 300 digits stay below the largest double, so the head cannot overflow. Each further
    // character raises the exponent by one: a 305-digit whole number gets 299 + 5 = 304.
    constexpr std::size_t kReadable = 300;
    std::string_view head = text.size() > kReadable ? text.substr(0, kReadable) : text;
    auto v = ReadDecimal(head);
    if (!v || *v != *v) return fail();
    BigValue result(*v);
    if (text.size() > kReadable && !result.IsZero() && result.IsFinite())
        result = Finish(result.m_, static_cast<Wide>(result.e_) + static_cast<Wide>(text.size() - kReadable));
    return result;
}

// ---- JSON form ---------------------------------------------------------------------------

void BigValue::WriteJson(nlohmann::ordered_json& out) const {
    out = nlohmann::ordered_json::object();
    if (IsNaN()) out["mantissa"] = nullptr;
    else out["mantissa"] = m_;
    // Infinity needs no special form: its mantissa of 1 or -1 and the largest int64 exponent come
    // back as infinity through FromParts.
    out["exponent"] = e_;
}

std::optional<BigValue> BigValue::ReadJson(const nlohmann::json& in, std::string* error) {
    auto fail = [&](const char* what) -> std::optional<BigValue> {
        if (error) *error = what;
        return std::nullopt;
    };
    if (!in.is_object()) return fail("a big number is not an object");
    // A missing member counts as 0, so an object without a mantissa reads as zero.
    double m = 0;
    std::int64_t e = 0;
    if (auto it = in.find("mantissa"); it != in.end()) {
        if (it->is_null()) return NaN();
        if (!it->is_number()) return fail("mantissa is not a number");
        m = it->get<double>();
    }
    if (auto it = in.find("exponent"); it != in.end()) {
        if (it->is_number_integer()) {
            // Tested as unsigned first, since a value above the int64 range would wrap when read
            // as signed.
            if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(kInfExponent))
                return fail("exponent out of range");
            e = it->get<std::int64_t>();
        } else if (it->is_number_float() && std::floor(it->get<double>()) == it->get<double>() &&
                   std::fabs(it->get<double>()) < 9.2e18) {
            // A whole number written as a float, such as 3.0, is accepted too; the bound above
            // keeps the cast in range.
            e = static_cast<std::int64_t>(it->get<double>());
        } else {
            return fail("exponent is not a whole number");
        }
    }
    // The pair need not be in normal form: mantissa 250 with exponent 3 becomes 2.5 with exponent
    // 5.
    return FromParts(m, e);
}
