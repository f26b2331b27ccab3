#pragma once
// The one writer and the one reader of the record's JSON forms: the upload form (DB_Data), and
// the shop and time-store lists kept as JSON text inside the record.
//
// Writing: one compact object, members in field order, every field present. bool -> true/false,
// int -> integer, real/float -> the shortest text that reads back to the same value (a NaN real
// as null, an infinite one as the largest finite value), text -> string (invalid UTF-8 bytes
// become U+FFFD, so the text always reads back), BigValue -> {"mantissa","exponent"}, arrays in
// slot order, member records as objects of their fields.
//
// Reading: keys the text lacks keep the record's own default (plain 0, false or empty for the
// top-level upload form's numbers, flags and texts; the fresh value for its arrays and member
// records, noted in DB_Data::missingKeys); unknown keys are ignored; a value of the wrong type
// refuses the whole text with an error that names the field.

#include "data/BigValue.h"
#include "data/DB_Data.h"
#include "data/PlayerData.h"
#include "data/ReadResult.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class RecordJson {
public:
    static std::string Write(const DB_Data& form);
    // The upload form of a record, written straight from it: the same text as
    // Write(DataController::GetDecryptData(record)) without the copy.
    static std::string Write(const PlayerData& record);
    // The same text appended at `from` of `text` (resized to `from` first), with room made for
    // `expected` bytes of it.
    static void Write(const PlayerData& record, std::string& text, std::size_t from, std::size_t expected);
    static ReadResult<DB_Data> Read(std::string_view json);

    // A member-record type with Fields() (ShopData, TimePackageData, ...).
    template <class T> static std::string WriteObject(const T& value);
    template <class T> static ReadResult<T> ReadObject(std::string_view json);

private:
    class Out;
    static void AppendString(Out& out, std::string_view text);
    static void AppendReal(Out& out, double value);
    static void AppendFloat(Out& out, float value);
    template <class R> static void WriteRecord(const R& record, std::string& text, std::size_t from, std::size_t expected);
    class Writer;
    class Reader;
};

// ---- writer ------------------------------------------------------------------------------

// The text being written, through a cursor into room made ahead: a saved record is a few
// hundred KB written at every save, and a growth check per byte was most of its cost.
class RecordJson::Out {
public:
    Out(std::string& text, std::size_t expected, std::size_t from = 0) : text_(text) {
        text_.resize(from + expected);
        at_ = text_.data() + from;
        end_ = text_.data() + text_.size();
    }
    ~Out() { text_.resize(static_cast<std::size_t>(at_ - text_.data())); }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;

    // Room for n more bytes; the returned cursor is handed back to Done.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) < n) Grow(n);
        return at_;
    }
    void Done(char* to) { at_ = to; }
    void Put(char c) { *Room(1) = c, ++at_; }
    void Put(std::string_view s) {
        char* to = Room(s.size());
        if (!s.empty()) std::memcpy(to, s.data(), s.size());
        at_ = to + s.size();
    }

private:
    void Grow(std::size_t n);

    std::string& text_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

class RecordJson::Writer {
public:
    explicit Writer(Out& out) : out_(out) {}

    // Keys are our own identifiers (nothing to escape), string literals of known length.
    template <std::size_t N, class T> void operator()(const char (&key)[N], const T& value) {
        char* to = out_.Room(N + 3);
        if (!first_) *to++ = ',';
        first_ = false;
        *to++ = '"';
        std::memcpy(to, key, N - 1);
        to += N - 1;
        *to++ = '"';
        *to++ = ':';
        out_.Done(to);
        Value(value);
    }

    void Value(bool v) { out_.Put(v ? std::string_view("true") : std::string_view("false")); }
    void Value(int v) {
        char* to = out_.Room(12);
        out_.Done(std::to_chars(to, to + 12, v).ptr);
    }
    void Value(double v) { AppendReal(out_, v); }
    void Value(float v) { AppendFloat(out_, v); }
    void Value(const std::string& v) { AppendString(out_, v); }
    void Value(const BigValue& v) {
        out_.Put("{\"mantissa\":");
        if (v.IsNaN()) out_.Put("null");
        else AppendReal(out_, v.mantissa());
        out_.Put(",\"exponent\":");
        char* to = out_.Room(21);
        out_.Done(std::to_chars(to, to + 21, v.exponent()).ptr);
        out_.Put('}');
    }
    void Value(const std::vector<bool>& v) {
        char* to = out_.Room(v.size() * 6 + 2);
        *to++ = '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) *to++ = ',';
            if (v[i]) std::memcpy(to, "true", 4), to += 4;
            else std::memcpy(to, "false", 5), to += 5;
        }
        *to++ = ']';
        out_.Done(to);
    }
    template <class T> void Value(const std::vector<T>& v) {
        out_.Put('[');
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out_.Put(',');
            Value(v[i]);
        }
        out_.Put(']');
    }
    void Value(const DB_GemData& v) {
        DB_GemData copy = v;          // the writer's hook fills gold_str
        copy.OnBeforeSerialize();
        Record(copy);
    }
    // The record's own currency block is written as its upload form.
    void Value(const GemData& v) {
        DB_GemData form = v.Decrypt();
        form.OnBeforeSerialize();
        Record(form);
    }
    template <class T> void Value(const T& record) { Record(record); }

    template <class T> void Record(const T& record) {
        out_.Put('{');
        Writer inner(out_);
        T::Fields(record, inner);
        out_.Put('}');
    }

private:
    Out& out_;
    bool first_ = true;
};

// ---- reader ------------------------------------------------------------------------------

class RecordJson::Reader {
public:
    using Json = nlohmann::json;

    // `top`: the upload form itself, whose missing numbers, flags and texts read as plain defaults.
    Reader(const Json& object, std::string path, std::vector<std::string_view>* missing, bool top)
        : object_(object), path_(std::move(path)), missing_(missing), top_(top) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    template <class T> void operator()(const char* key, T& field) {
        if (!ok()) return;
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (missing_) missing_->push_back(key);
            if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, BigValue>)
                if (top_) field = T{};
            return;
        }
        std::string where = path_.empty() ? std::string(key) : path_ + "." + key;
        Read(*it, field, where);
    }

    void Read(const Json& j, bool& v, const std::string& where) {
        if (j.is_boolean()) v = j.get<bool>();
        else Fail(where, "a flag");
    }
    void Read(const Json& j, int& v, const std::string& where) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned() ? j.get<std::uint64_t>() <= 2147483647u
                                       : (j.get<std::int64_t>() >= -2147483648LL && j.get<std::int64_t>() <= 2147483647LL)) {
                v = static_cast<int>(j.get<std::int64_t>());
                return;
            }
        } else if (j.is_number_float()) {
            double d = j.get<double>();
            if (std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0) {
                v = static_cast<int>(d);
                return;
            }
        }
        Fail(where, "a whole number of 32 bits");
    }
    void Read(const Json& j, double& v, const std::string& where) {
        if (j.is_number()) v = j.get<double>();
        else if (j.is_null()) v = std::nan("");
        else Fail(where, "a number");
    }
    void Read(const Json& j, float& v, const std::string& where) {
        double d = 0;
        Read(j, d, where);
        v = static_cast<float>(d);
    }
    void Read(const Json& j, std::string& v, const std::string& where) {
        if (j.is_string()) v = j.get_ref<const std::string&>();
        else Fail(where, "a text");
    }
    void Read(const Json& j, BigValue& v, const std::string& where) {
        std::string why;
        auto read = BigValue::ReadJson(j, &why);
        if (read) v = *read;
        else Fail(where, why.c_str());
    }
    void Read(const Json& j, std::vector<bool>& v, const std::string& where) {
        if (!j.is_array()) return Fail(where, "an array");
        v.assign(j.size(), false);
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_boolean()) return Fail(where + "[" + std::to_string(i) + "]", "a flag");
            v[i] = j[i].get<bool>();
        }
    }
    template <class T> void Read(const Json& j, std::vector<T>& v, const std::string& where) {
        if (!j.is_array()) return Fail(where, "an array");
        v.assign(j.size(), T{});
        for (std::size_t i = 0; i < j.size() && ok(); ++i) Read(j[i], v[i], where + "[" + std::to_string(i) + "]");
    }
    void Read(const Json& j, DB_GemData& v, const std::string& where) {
        ReadRecord(j, v, where);
        std::string why;
        if (ok() && !v.OnAfterDeserialize(&why)) error_ = why;
    }
    template <class T> void Read(const Json& j, T& record, const std::string& where) { ReadRecord(j, record, where); }

    template <class T> void ReadRecord(const Json& j, T& record, const std::string& where) {
        if (!j.is_object()) return Fail(where, "an object");
        Reader inner(j, where, nullptr, false);
        T::Fields(record, inner);
        if (!inner.ok()) error_ = inner.error();
    }

private:
    void Fail(const std::string& where, const char* expected) {
        if (error_.empty()) error_ = "field " + where + ": expected " + expected;
    }

    const Json& object_;
    std::string path_;
    std::vector<std::string_view>* missing_;
    bool top_;
    std::string error_;
};

template <class T>
std::string RecordJson::WriteObject(const T& value) {
    std::string text;
    {
        Out out(text, 256);
        Writer(out).Record(value);
    }
    return text;
}

template <class T>
ReadResult<T> RecordJson::ReadObject(std::string_view json) {
    auto parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (parsed.is_discarded()) return ReadResult<T>::Fail("not JSON");
    if (!parsed.is_object()) return ReadResult<T>::Fail("not a JSON object");
    T value{};
    Reader reader(parsed, "", nullptr, false);
    T::Fields(value, reader);
    if (!reader.ok()) return ReadResult<T>::Fail(reader.error());
    return value;
}
