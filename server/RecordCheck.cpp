#include "server/RecordCheck.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <unordered_map>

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

// Walks the text without building the document: the top level is checked as it streams past, and
// the first fault stops the parse.
class Checker : public nlohmann::json_sax<nlohmann::json> {
public:
    Checker(const std::vector<RecordCheck::Field>& fields, const Index& index)
        : fields_(fields), index_(index), seen_(fields.size(), false) {}

    std::optional<std::string> error;

    std::optional<std::string> FirstMissing() const {
        for (std::size_t i = 0; i < seen_.size(); ++i)
            if (!seen_[i]) return fields_[i].key;
        return std::nullopt;
    }

    bool null() override { return Scalar(std::nullopt, true); }
    bool boolean(bool) override { return Scalar(Kind::Flag, true); }
    bool number_integer(number_integer_t v) override {
        return Scalar(Kind::Int, v >= INT32_MIN && v <= INT32_MAX);
    }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(Kind::Int, v <= INT32_MAX); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(std::nullopt, true); }
    bool string(string_t&) override { return Scalar(Kind::Text, true); }
    bool binary(binary_t&) override { return Fail("binary data"); }
    bool start_object(std::size_t) override { return Open(Kind::Object); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Kind::Array); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        if (depth_ != 1) return true;
        auto it = index_.position.find(key);
        if (it == index_.position.end()) return Fail("unknown field \"" + key + "\"");
        if (seen_[it->second]) return Fail("field \"" + key + "\" given twice");
        seen_[it->second] = true;
        current_ = it->second;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        if (!error) error = "not JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

private:
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
    // A value at the top level must be the current field's kind; `fits` = a number in range.
    bool Scalar(std::optional<Kind> kind, bool fits) {
        if (depth_ == 0) return Fail("not a JSON object");
        if (depth_ > 1) return true;
        return Expect(kind, fits);
    }
    bool Open(Kind kind) {
        if (depth_ == 0 && kind != Kind::Object) return Fail("not a JSON object");
        if (depth_ == 1 && !Expect(kind, true)) return false;
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    bool Expect(std::optional<Kind> kind, bool fits) {
        const auto& field = fields_[current_];
        if (kind != field.kind || !fits) return Fail("field \"" + field.key + "\" is not " + KindName(field.kind));
        return true;
    }

    const std::vector<RecordCheck::Field>& fields_;
    const Index& index_;
    std::vector<bool> seen_;
    int depth_ = 0;
    std::size_t current_ = 0;
};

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
    // The JSON reader takes a NUL byte for the end of its input; a record never holds one.
    if (json.find('\0') != std::string_view::npos) return "a NUL byte in the record";
    Checker checker(Fields(), index);
    bool ok = nlohmann::json::sax_parse(json.begin(), json.end(), &checker, nlohmann::json::input_format_t::json,
                                        /*strict=*/true);
    if (checker.error) return checker.error;
    if (!ok) return "not JSON";
    if (auto missing = checker.FirstMissing()) return "lacks the field \"" + *missing + "\"";
    return std::nullopt;
}

}  // namespace gameserver
