#pragma once
// A decimal floating big number: mantissa x 10^exponent, a double and a 64-bit integer. Gold,
// experience, hit points, damage and power are held in it. 16 bytes, trivially copyable; no
// operation allocates (only the text form returns a std::string).
//
// Normal form (every operation returns it):
//   - zero is mantissa 0, exponent 0 (never -0);
//   - otherwise 1 <= |mantissa| < 10;
//   - not-a-number is a NaN mantissa with exponent 0;
//   - infinity is exponent kInfExponent (the largest int64) with mantissa +1 or -1.
// Limits: precision is a double's (15 to 17 significant digits); a sum of two values whose
// exponents differ by more than 17 is the larger one. Finite exponents lie strictly between
// -kInfExponent and kInfExponent; a result above saturates to infinity, one below to zero.
// Powers with an exponent that is not a whole number go through log10, so they keep about
// 15 - log10(|p * exponent|) significant digits.
//
// Text form (the stored gold text): see ToString / Parse.

#include <compare>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

class BigValue {
public:
    static constexpr std::int64_t kInfExponent = std::numeric_limits<std::int64_t>::max();

    constexpr BigValue() = default;
    BigValue(double value);                   // NOLINT: numbers convert, as the game code expects
    BigValue(float value) : BigValue(static_cast<double>(value)) {}   // NOLINT
    BigValue(int value) : BigValue(static_cast<double>(value)) {}     // NOLINT
    BigValue(std::int64_t value);             // NOLINT: exact up to 2^53, then rounded

    // mantissa x 10^exponent brought to normal form (any finite mantissa).
    static BigValue FromParts(double mantissa, std::int64_t exponent);
    static BigValue NaN();
    static BigValue Infinity(bool negative = false);

    double mantissa() const { return m_; }
    std::int64_t exponent() const { return e_; }

    bool IsZero() const { return m_ == 0; }
    bool IsNaN() const { return m_ != m_; }
    bool IsInfinity() const { return e_ == kInfExponent; }
    bool IsFinite() const { return !IsNaN() && !IsInfinity(); }
    int Sign() const { return m_ > 0 ? 1 : (m_ < 0 ? -1 : 0); }

    // Conversions to built-in numbers: saturate at the type's range; NaN gives 0 for integers.
    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    std::int64_t ToInt64() const;           // truncated toward zero
    int ToInt() const;                      // truncated toward zero
    explicit operator double() const { return ToDouble(); }

    // Arithmetic.
    friend BigValue operator+(BigValue a, BigValue b);
    friend BigValue operator-(BigValue a, BigValue b) { return a + (-b); }
    friend BigValue operator*(BigValue a, BigValue b);
    friend BigValue operator/(BigValue a, BigValue b);
    BigValue operator-() const;
    BigValue operator+() const { return *this; }
    BigValue& operator+=(BigValue b) { return *this = *this + b; }
    BigValue& operator-=(BigValue b) { return *this = *this - b; }
    BigValue& operator*=(BigValue b) { return *this = *this * b; }
    BigValue& operator/=(BigValue b) { return *this = *this / b; }

    // Comparisons by value; NaN is unordered (every comparison with it is false but !=).
    friend bool operator==(const BigValue&, const BigValue&) = default;
    friend std::partial_ordering operator<=>(const BigValue& a, const BigValue& b);

    // Rounding to a whole number. Values with exponent 17 or more are whole already.
    BigValue Floor() const;
    BigValue Ceiling() const;
    BigValue Truncate() const;
    BigValue Round() const;                 // halves to the even neighbour

    BigValue Abs() const;
    double Log10() const;                   // log10 |v|; -inf for zero
    static BigValue Pow(BigValue base, double power);
    static BigValue Pow10(double power);    // 10^power
    static BigValue Max(BigValue a, BigValue b) { return a < b ? b : a; }
    static BigValue Min(BigValue a, BigValue b) { return b < a ? b : a; }

    // The stored text form: "NaN", "Infinity"/"-Infinity", "0"; for -6 <= exponent <= 20 the
    // double in 15-digit general format ("1234567", "1.5E+17"); otherwise the mantissa in that
    // format + "E" + ("+" when exponent >= 0) + exponent ("2.5E+25", "1E+21", "1.5E-7").
    std::string ToString() const;
    // Reads a text form back: "m e x" or "m E x" split at the first 'e' (then 'E'), "NaN", or a
    // plain decimal number (past 300 characters: the first 300, times 10 per further character).
    // Refuses anything else and NaN from a plain number; the error is "Invalid argument: " + text.
    static std::optional<BigValue> Parse(std::string_view text, std::string* error = nullptr);

    // The upload form: {"mantissa": m, "exponent": e}, members in that order. A NaN mantissa is
    // written as null (the JSON writer cannot write NaN) and read back as NaN.
    void WriteJson(nlohmann::ordered_json& out) const;
    static std::optional<BigValue> ReadJson(const nlohmann::json& in, std::string* error = nullptr);

private:
    constexpr BigValue(double m, std::int64_t e, int /*raw*/) : m_(m), e_(e) {}
    static BigValue Normalise(double m, std::int64_t e);   // slow path for any finite m

    double m_ = 0;
    std::int64_t e_ = 0;
};

static_assert(sizeof(BigValue) == 16);
