#include "server/RecordCheck.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gameserver {

namespace {

using Kind = RecordCheck::Kind;

struct Index {
    std::unordered_map<std::string, std::size_t> position;
    explicit Index(const std::vector<RecordCheck::Field>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) position.emplace(fields[i].key, i);
    }
};

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Flag: return "a flag";
        case Kind::Int: return "a whole number of 32 bits";
        case Kind::Text: return "a text";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "?";
}

// A strict JSON reader that only walks the text: it accepts exactly what the game's JSON reader
// accepts (RFC 8259, UTF-8 by RFC 3629, paired surrogates, finite numbers), except a byte-order
// mark or an escaped top-level key, which no client writes. It builds nothing: the check of a
// record costs a fraction of reading it into a document.
class Scanner {
public:
    explicit Scanner(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool AtEnd() const { return p_ == end_; }
    char Peek() const { return p_ < end_ ? *p_ : '\0'; }
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool Take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    // At '"'; `raw` gets the bytes between the quotes, escapes as they stand.
    bool String(std::string_view* raw = nullptr) {
        if (!Take('"')) return false;
        const char* start = p_;
        while (p_ < end_) {
            SkipPlain();
            if (p_ == end_) break;
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (raw) *raw = std::string_view(start, static_cast<std::size_t>(p_ - start));
                ++p_;
                return true;
            }
            if (c == '\\') {
                if (!Escape()) return false;
            } else if (c < 0x20) {
                return false;
            } else if (c < 0x80) {
                ++p_;
            } else if (!Utf8()) {
                return false;
            }
        }
        return false;
    }

    // A number; `integer` gets its value when it is a plain integer of at most 18 digits.
    bool Number(std::optional<std::int64_t>* integer = nullptr) {
        const char* start = p_;
        bool negative = Take('-');
        const char* digits = p_;
        if (Peek() == '0') {
            ++p_;
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (Peek() >= '0' && Peek() <= '9') ++p_;
        } else {
            return false;
        }
        std::size_t count = static_cast<std::size_t>(p_ - digits);
        bool plain = true;
        if (Take('.')) {
            plain = false;
            if (!Digits()) return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++p_;
            plain = false;
            if (Peek() == '+' || Peek() == '-') ++p_;
            if (!Digits()) return false;
        }
        if (plain && count <= 18) {
            if (integer) {
                std::int64_t value = 0;
                for (const char* d = digits; d < p_; ++d) value = value * 10 + (*d - '0');
                *integer = negative ? -value : value;
            }
            return true;
        }
        // The reader takes anything else as a double and refuses one that overflows (but not one
        // that underflows to zero, which from_chars also calls out of range).
        double value = 0;
        auto read = std::from_chars(start, p_, value);
        if (read.ec == std::errc()) return std::isfinite(value);
        std::string token(start, static_cast<std::size_t>(p_ - start));
        return std::isfinite(std::strtod(token.c_str(), nullptr));
    }

    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // Any one value, however deep (no recursion: nesting costs a byte of stack each).
    bool Value() {
        std::vector<char> open;  // '{' or '['
        for (;;) {
            SkipSpace();
            char c = Peek();
            if (c == '{' || c == '[') {
                ++p_;
                SkipSpace();
                if (!Take(c == '{' ? '}' : ']')) {  // not empty: its first value comes next
                    open.push_back(c);
                    if (c == '{' && !Key()) return false;
                    continue;
                }
            } else if (!Scalar()) {
                return false;
            }
            // After a value: close what ends here, then a comma leads to the next value.
            for (;;) {
                if (open.empty()) return true;
                SkipSpace();
                if (Take(',')) {
                    if (open.back() == '{' && !Key()) return false;
                    break;
                }
                if (!Take(open.back() == '{' ? '}' : ']')) return false;
                open.pop_back();
            }
        }
    }

private:
    // Past the printable ASCII of a string that needs no second look: everything but '"', '\\',
    // control bytes and UTF-8 sequences. A record's strings are mostly such runs.
    void SkipPlain() {
#if defined(__SSE2__)
        while (end_ - p_ >= 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
            // Signed: bytes from 0x80 up are negative, so one compare takes them with the controls.
            __m128i stop = _mm_cmplt_epi8(x, _mm_set1_epi8(0x20));
            stop = _mm_or_si128(stop, _mm_cmpeq_epi8(x, _mm_set1_epi8('"')));
            stop = _mm_or_si128(stop, _mm_cmpeq_epi8(x, _mm_set1_epi8('\\')));
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stop));
            if (mask != 0) {
                p_ += __builtin_ctz(mask);
                return;
            }
            p_ += 16;
        }
#endif
        while (p_ < end_) {
            auto c = static_cast<unsigned char>(*p_);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return;
            ++p_;
        }
    }
    bool Scalar() {
        switch (Peek()) {
            case '"': return String();
            case 't': return Word("true");
            case 'f': return Word("false");
            case 'n': return Word("null");
            default: return Number();
        }
    }
    // A member's name and its colon.
    bool Key() {
        SkipSpace();
        if (!String()) return false;
        SkipSpace();
        return Take(':');
    }
    bool Digits() {
        const char* start = p_;
        while (Peek() >= '0' && Peek() <= '9') ++p_;
        return p_ > start;
    }
    int Hex4() {
        if (end_ - p_ < 4) return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *p_++;
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return -1;
            value = value * 16 + d;
        }
        return value;
    }
    bool Escape() {
        ++p_;  // the backslash
        if (p_ == end_) return false;
        char c = *p_++;
        if (std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos) return true;
        if (c != 'u') return false;
        int unit = Hex4();
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (!Take('\\') || !Take('u')) return false;
            int low = Hex4();
            return low >= 0xDC00 && low <= 0xDFFF;
        }
        return true;
    }
    // One multi-byte UTF-8 sequence, no overlong forms, no surrogates, nothing past U+10FFFF.
    bool Utf8() {
        auto b = [&](std::ptrdiff_t k) { return static_cast<unsigned char>(p_[k]); };
        auto in = [](unsigned char v, unsigned char lo, unsigned char hi) { return v >= lo && v <= hi; };
        unsigned char c = b(0);
        std::ptrdiff_t left = end_ - p_;
        if (in(c, 0xC2, 0xDF)) {
            if (left < 2 || !in(b(1), 0x80, 0xBF)) return false;
            p_ += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            if (left < 3 || !in(b(1), lo, hi) || !in(b(2), 0x80, 0xBF)) return false;
            p_ += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            if (left < 4 || !in(b(1), lo, hi) || !in(b(2), 0x80, 0xBF) || !in(b(3), 0x80, 0xBF)) return false;
            p_ += 4;
        } else {
            return false;
        }
        return true;
    }

    const char* p_;
    const char* end_;
};

// One top-level value of the field's kind.
std::optional<std::string> CheckField(Scanner& in, const RecordCheck::Field& field) {
    auto wrong = [&] { return "field \"" + field.key + "\" is not " + KindName(field.kind); };
    char c = in.Peek();
    bool ok = false;
    switch (field.kind) {
        case Kind::Flag:
            if (c != 't' && c != 'f') return wrong();
            ok = in.Word(c == 't' ? "true" : "false");
            break;
        case Kind::Int: {
            if (c != '-' && !(c >= '0' && c <= '9')) return wrong();
            std::optional<std::int64_t> value;
            if (!in.Number(&value)) return "not JSON";
            if (!value || *value < INT32_MIN || *value > INT32_MAX) return wrong();
            return std::nullopt;
        }
        case Kind::Text:
            if (c != '"') return wrong();
            ok = in.String();
            break;
        case Kind::Array:
        case Kind::Object:
            if (c != (field.kind == Kind::Array ? '[' : '{')) return wrong();
            ok = in.Value();
            break;
    }
    if (!ok) return "not JSON";
    return std::nullopt;
}

}  // namespace

std::vector<RecordCheck::Field> RecordCheck::ParseList(std::string_view text) {
    static const std::unordered_map<std::string_view, Kind> kinds = {
        {"flag", Kind::Flag}, {"int", Kind::Int}, {"text", Kind::Text}, {"array", Kind::Array}, {"object", Kind::Object}};
    std::vector<Field> fields;
    std::size_t number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::size_t space = line.find(' ');
        auto kind = space == std::string_view::npos ? kinds.end() : kinds.find(line.substr(space + 1));
        if (space == 0 || kind == kinds.end())
            throw std::runtime_error("record key list, line " + std::to_string(number) + ": not \"key kind\"");
        fields.push_back(Field{std::string(line.substr(0, space)), kind->second});
    }
    return fields;
}

const std::vector<RecordCheck::Field>& RecordCheck::Fields() {
    static const std::vector<Field> fields = ParseList(ListText());
    return fields;
}

std::optional<std::string> RecordCheck::Check(std::string_view json) {
    static const Index index(Fields());
    const auto& fields = Fields();
    // The JSON reader takes a NUL byte for the end of its input; a record never holds one.
    if (json.find('\0') != std::string_view::npos) return "a NUL byte in the record";
    Scanner in(json);
    in.SkipSpace();
    if (!in.Take('{')) return "not a JSON object";
    std::vector<bool> seen(fields.size(), false);
    in.SkipSpace();
    if (!in.Take('}')) {
        for (;;) {
            in.SkipSpace();
            std::string_view key;
            if (!in.String(&key)) return "not JSON";
            auto it = index.position.find(std::string(key));
            if (it == index.position.end()) return "unknown field \"" + std::string(key) + "\"";
            if (seen[it->second]) return "field \"" + std::string(key) + "\" given twice";
            seen[it->second] = true;
            in.SkipSpace();
            if (!in.Take(':')) return "not JSON";
            in.SkipSpace();
            if (auto fault = CheckField(in, fields[it->second])) return fault;
            in.SkipSpace();
            if (in.Take(',')) continue;
            if (in.Take('}')) break;
            return "not JSON";
        }
    }
    in.SkipSpace();
    if (!in.AtEnd()) return "something after the record";
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) return "lacks the field \"" + fields[i].key + "\"";
    return std::nullopt;
}

}  // namespace gameserver
