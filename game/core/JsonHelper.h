#pragma once
// The sheet text shape {"Items": [record, ...]}, read into and written from record arrays.
//
// Reading: members are matched to fields by exact, case-sensitive name; members a record does not
// declare are ignored; a field without a member keeps its constructor value. A text without
// "Items" (or with "Items": null) gives an empty array. Anything else that does not fit (text that
// is not JSON, a top level that is not an object, a record that is not an object, a member of the
// wrong kind, an integer out of range) throws JsonHelper::Error naming the record and the member.
// The reader streams the text straight into the records (no document tree), because start-up waits
// for the 57 sheets. Records declare their fields with SHEET_FIELDS (core/sheets/SheetFields.h).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

class JsonHelper {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    template <class T>
    static std::vector<T> FromJson(std::string_view json);

    // Fields in declaration order; indented by 4 when `prettyPrint`.
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false);

    // A field of a record, as the reader fills it.
    using Field = std::variant<int*, float*, double*, std::string*, std::vector<int>*, std::vector<float>*,
                               std::vector<double>*, std::vector<std::string>*>;

    // What the reader needs of a record array: a new record, and the field of the current record
    // that a member name fills (null: the record does not declare it).
    class Records {
    public:
        virtual void Add() = 0;
        virtual const Field* Find(std::string_view member) const = 0;

    protected:
        ~Records() = default;
    };

private:
    template <class T>
    class RecordsOf;

    static void Read(std::string_view json, Records& records);
    static std::string Dump(const nlohmann::ordered_json& document, bool prettyPrint);

    static void Write(nlohmann::ordered_json& out, int value) { out = value; }
    static void Write(nlohmann::ordered_json& out, float value);
    static void Write(nlohmann::ordered_json& out, double value) { out = value; }
    static void Write(nlohmann::ordered_json& out, const std::string& value) { out = value; }
    template <class E>
    static void Write(nlohmann::ordered_json& out, const std::vector<E>& values) {
        out = nlohmann::ordered_json::array();
        for (const E& v : values) Write(out.emplace_back(), v);
    }
};

// ---- templates -------------------------------------------------------------------------

template <class T>
class JsonHelper::RecordsOf final : public JsonHelper::Records {
public:
    explicit RecordsOf(std::vector<T>& out) : out_(out) {}

    void Add() override {
        T& record = out_.emplace_back();
        fields_.clear();
        VisitSheetFields(record, [this](const char*, auto& field) { fields_.emplace_back(&field); });
    }
    const Field* Find(std::string_view member) const override {
        const auto& index = Index();
        auto it = index.find(member);
        return it == index.end() ? nullptr : &fields_[it->second];
    }

private:
    // Member name -> position in the field list; the names are the record's own literals.
    static const std::unordered_map<std::string_view, std::size_t>& Index() {
        static const auto index = [] {
            std::unordered_map<std::string_view, std::size_t> names;
            T probe;
            VisitSheetFields(probe, [&names](const char* name, auto&) { names.emplace(name, names.size()); });
            return names;
        }();
        return index;
    }

    std::vector<T>& out_;
    std::vector<Field> fields_;   // of the record being read
};

template <class T>
std::vector<T> JsonHelper::FromJson(std::string_view json) {
    Wrapper<T> wrapper;
    RecordsOf<T> records(wrapper.Items);
    Read(json, records);
    return std::move(wrapper.Items);
}

template <class T>
std::string JsonHelper::ToJson(const std::vector<T>& array, bool prettyPrint) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const T& record : array) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        VisitSheetFields(record, [&](const char* name, const auto& field) { Write(object[name], field); });
        items.push_back(std::move(object));
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["Items"] = std::move(items);
    return Dump(document, prettyPrint);
}
