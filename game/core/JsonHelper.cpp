/*
 * Reads sheet text into record arrays and turns records back into JSON text. Read runs the
 * nlohmann parser, which calls SheetStream for each token. The stream is a state machine that asks
 * Records for a new record at each record object and for the target field at each member name; Put
 * then converts the value into that field. The first mismatch stores a message and returns false,
 * which stops the parser, and Read throws the message as Error. Dump and the float Write serve the
 * opposite direction.
 */
#include "core/JsonHelper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace {

// One scalar of the text, as the stream hands it over.
struct Scalar {
    // Tells which member below holds the value. Null and Boolean carry none, and no Put accepts
    // them, so a declared field refuses both.
    enum Kind { Null, Boolean, Integer, Unsigned, Real, Text } kind = Null;
    std::int64_t integer = 0;
    std::uint64_t whole = 0;
    double real = 0;
    std::string* text = nullptr;
};

// Each returns an empty text when the value fits the field, else what was expected.
std::string Put(const Scalar& v, int& out) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    switch (v.kind) {
        case Scalar::Unsigned:
            // Compared before the cast, which could otherwise turn 4294967297 into 1.
            if (v.whole > static_cast<std::uint64_t>(hi)) return "integer out of range";
            out = static_cast<int>(v.whole);
            return {};
        case Scalar::Integer:
            if (v.integer < lo || v.integer > hi) return "integer out of range";
            out = static_cast<int>(v.integer);
            return {};
        case Scalar::Real:
            // A writer may put 3.0 for 3; a fraction is a mistake, not something to round away.
            if (v.real != std::trunc(v.real) || v.real < lo || v.real > hi) return "expected an integer";
            out = static_cast<int>(v.real);
            return {};
        default:
            return "expected an integer";
    }
}

std::string Number(const Scalar& v, double& out) {
    switch (v.kind) {
        case Scalar::Unsigned: out = static_cast<double>(v.whole); return {};
        case Scalar::Integer: out = static_cast<double>(v.integer); return {};
        case Scalar::Real: out = v.real; return {};
        default: return "expected a number";
    }
}

std::string Put(const Scalar& v, double& out) { return Number(v, out); }

std::string Put(const Scalar& v, float& out) {
    double d = 0;
    if (std::string why = Number(v, d); !why.empty()) return why;
    // Tested before narrowing: 1e39 fits a double but exceeds the float maximum of about 3.4e38,
    // so it is refused.
    if (std::abs(d) > std::numeric_limits<float>::max()) return "number out of range";
    out = static_cast<float>(d);
    return {};
}

std::string Put(const Scalar& v, std::string& out) {
    if (v.kind != Scalar::Text) return "expected a text";
    // Takes over the parser's string instead of copying it, which nlohmann permits by passing it
    // as a non-const reference. The scalar's text must not be read after this.
    out = std::move(*v.text);
    return {};
}

template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};

// Picks the message from the field type at compile time; float and double share the last case.
template <class F>
const char* Expected() {
    if constexpr (IsVector<F>::value) return "expected an array";
    else if constexpr (std::is_same_v<F, int>) return "expected an integer";
    else if constexpr (std::is_same_v<F, std::string>) return "expected a text";
    else return "expected a number";
}

// The sheet shape as a stream of events: {"Items": [{member: value, ...}, ...], other: skipped}.
class SheetStream {
public:
    explicit SheetStream(JsonHelper::Records& records) : records_(records) {}
    std::string error;

    // Null passes only as the value of "Items" or within a skipped member. For a declared field it
    // is an error, not a request to keep the default.
    bool null() { return Value({}); }
    bool boolean(bool) { return Value({Scalar::Boolean}); }
    bool number_integer(std::int64_t v) { return Value({Scalar::Integer, v}); }
    bool number_unsigned(std::uint64_t v) { return Value({Scalar::Unsigned, 0, v}); }
    bool number_float(double v, const std::string&) { return Value({Scalar::Real, 0, 0, v}); }
    bool string(std::string& v) { return Value({Scalar::Text, 0, 0, 0, &v}); }
    // JSON text holds no binary values; the parser's interface requires the callback all the same.
    bool binary(nlohmann::json::binary_t&) { return Value({Scalar::Boolean}); }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& name) {
        // Keys inside a skipped value must not change the state, or a nested "Items" would be
        // taken for the real one.
        if (state_ == Skip) return true;
        if (state_ == Top) {
            if (name == "Items")
                state_ = ItemsValue;
            else
                SkipValue(Top);
            return true;
        }
        // In a record.
        field_ = records_.Find(name);
        // Copied because FailMember needs the name later, when the parser's own string may hold
        // another token.
        member_ = name;
        if (field_)
            state_ = MemberValue;
        else
            SkipValue(Record);
        return true;
    }
    // Reached for errors the parser finds itself. A callback that returns false ends the parse
    // without coming here, so its own message is kept.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }

private:
    // The position in the text. With an int field a, {"Items":[{"a":1}]} goes through Top,
    // ItemsValue, Items, Record, MemberValue, back to Record after the 1, then Items, Top and Done
    // as the brackets close.
    enum State { Start, Top, ItemsValue, Items, Record, MemberValue, Array, Skip, Done };

    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
    bool FailMember(const std::string& why) {
        return Fail("record " + std::to_string(record_) + ", member \"" + member_ + "\": " + why);
    }
    // Skips exactly one value and then resumes in the given state. depth_ counts the open
    // brackets: a scalar at depth 0 ends the skip at once, while {"x":[1]} takes the depth through
    // 1, 2, 1 and 0 and ends at the last bracket.
    void SkipValue(State back) {
        state_ = Skip;
        back_ = back;
        depth_ = 0;
    }

    bool Value(Scalar v) {
        switch (state_) {
            case Skip:
                if (depth_ == 0) state_ = back_;
                return true;
            case Start: return Fail("the top level must be an object");
            case ItemsValue:
                if (v.kind != Scalar::Null) return Fail("\"Items\" must be an array");
                state_ = Top;                       // "Items": null holds no records
                return true;
            case Items: return Fail("record " + std::to_string(record_) + ": a record must be an object");
            case MemberValue:
                // A scalar is the whole member, so what follows is another key or the end of the
                // record.
                state_ = Record;
                return std::visit(
                    [&](auto* field) {
                        using F = std::remove_pointer_t<decltype(field)>;
                        if constexpr (IsVector<F>::value)
                            return FailMember(Expected<F>());
                        else if (std::string why = Put(v, *field); !why.empty())
                            return FailMember(why);
                        return true;
                    },
                    *field_);
            case Array:
                return std::visit(
                    [&](auto* field) {
                        using F = std::remove_pointer_t<decltype(field)>;
                        // The Array state is entered only for vector fields. The test is there
                        // because visit must compile for every type in the variant.
                        if constexpr (IsVector<F>::value) {
                            // Converted into a local first, so a refused element is not appended
                            // and size() is still its index, counted from 0, for the message.
                            typename F::value_type element{};
                            if (std::string why = Put(v, element); !why.empty())
                                return FailMember("element " + std::to_string(field->size()) + ": " + why);
                            field->push_back(std::move(element));
                        }
                        return true;
                    },
                    *field_);
            default: return Fail("unexpected value");
        }
    }

    bool Open(bool object) {
        switch (state_) {
            case Skip: ++depth_; return true;
            case Start:
                if (!object) return Fail("the top level must be an object");
                state_ = Top;
                return true;
            case ItemsValue:
                if (object) return Fail("\"Items\" must be an array");
                state_ = Items;
                return true;
            case Items:
                if (!object) return Fail("record " + std::to_string(record_) + ": a record must be an object");
                // Add rebuilds the field list, so the field_ left from the previous record must
                // not be used until key() looks up a new one.
                records_.Add();
                state_ = Record;
                return true;
            case MemberValue:
                return std::visit(
                    [&](auto* field) {
                        using F = std::remove_pointer_t<decltype(field)>;
                        if constexpr (IsVector<F>::value) {
                            if (object) return FailMember(Expected<F>());
                            field->clear();          // a repeated member: the last one counts
                            state_ = Array;
                            return true;
                        } else {
                            return FailMember(Expected<F>());
                        }
                    },
                    *field_);
            case Array:
                return std::visit(
                    [&](auto* field) {
                        using F = std::remove_pointer_t<decltype(field)>;
                        std::size_t at = 0;
                        const char* want = "expected a value";
                        if constexpr (IsVector<F>::value) {
                            at = field->size();
                            want = Expected<typename F::value_type>();
                        }
                        return FailMember("element " + std::to_string(at) + ": " + want);
                    },
                    *field_);
            default: return Fail("unexpected value");
        }
    }

    bool Close() {
        switch (state_) {
            case Skip:
                if (--depth_ == 0) state_ = back_;
                return true;
            case Top: state_ = Done; return true;
            case Items: state_ = Top; return true;
            case Record:
                // Counted when the record closes, so while one is open record_ is its index from
                // 0. An entry that is not an object is reported under the index it would have had.
                ++record_;
                state_ = Items;
                return true;
            case Array: state_ = Record; return true;
            default: return Fail("unexpected end");
        }
    }

    JsonHelper::Records& records_;
    State state_ = Start;
    State back_ = Start;
    int depth_ = 0;
    std::size_t record_ = 0;
    const JsonHelper::Field* field_ = nullptr;
    std::string member_;
};

}  // namespace

void JsonHelper::Read(std::string_view json, Records& records) {
    SheetStream stream(records);
    // The parse is strict by default, so text after the closing brace is an error too.
    bool ok = nlohmann::json::sax_parse(json.begin(), json.end(), &stream);
    if (!ok) throw Error(stream.error.empty() ? "not valid JSON" : stream.error);
}

std::string JsonHelper::Dump(const nlohmann::ordered_json& document, bool prettyPrint) {
    return document.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonHelper::Write(nlohmann::ordered_json& out, float value) {
    // Written as the shortest text that reads back as the same float (0.1f as 0.1, not as the
    // double 0.10000000149011612).
    char text[32];
    // The shortest form of a float fits easily in 32 characters. No terminator is written, so the
    // text is bounded by end.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // The plain widened value remains if the conversion to text fails.
    double shortest = value;
    if (ec == std::errc()) std::from_chars(text, end, shortest);
    out = shortest;
}
