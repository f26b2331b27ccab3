#pragma once
// The sheet text shape {"Items": [record, ...]}, read into and written from record arrays.
//
// Reading: members are matched to fields by exact, case-sensitive name; members a record does not
// declare are ignored; a field without a member keeps its constructor value. A text without
// "Items" (or with "Items": null) gives an empty array. Anything else that does not fit (text that
// is not JSON, a top level that is not an object, a record that is not an object, a member of the
// wrong kind, an integer out of range) throws JsonHelper::Error naming the record and the member.
// Records declare their fields with SHEET_FIELDS (core/sheets/SheetFields.h).

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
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

private:
    static nlohmann::json Parse(std::string_view json);
    static const nlohmann::json* ItemsOf(const nlohmann::json& document);   // null: no records
    static std::string Dump(const nlohmann::ordered_json& document, bool prettyPrint);
    [[noreturn]] static void Fail(std::size_t record, const char* member, const std::string& why);

    // Each returns an empty text when the value fits the field, else what was expected.
    static std::string Read(const nlohmann::json& value, int& out);
    static std::string Read(const nlohmann::json& value, float& out);
    static std::string Read(const nlohmann::json& value, double& out);
    static std::string Read(const nlohmann::json& value, std::string& out);
    template <class E>
    static std::string Read(const nlohmann::json& value, std::vector<E>& out);

    static void Write(nlohmann::ordered_json& out, int value) { out = value; }
    static void Write(nlohmann::ordered_json& out, float value);
    static void Write(nlohmann::ordered_json& out, double value) { out = value; }
    static void Write(nlohmann::ordered_json& out, const std::string& value) { out = value; }
    template <class E>
    static void Write(nlohmann::ordered_json& out, const std::vector<E>& values);
};

// ---- templates -------------------------------------------------------------------------

template <class T>
std::vector<T> JsonHelper::FromJson(std::string_view json) {
    const nlohmann::json document = Parse(json);
    Wrapper<T> wrapper;
    const nlohmann::json* items = ItemsOf(document);
    if (!items) return wrapper.Items;
    wrapper.Items.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& element = (*items)[i];
        if (!element.is_object()) Fail(i, nullptr, "a record must be an object");
        T& record = wrapper.Items.emplace_back();
        VisitSheetFields(record, [&](const char* name, auto& field) {
            auto member = element.find(name);
            if (member == element.end()) return;
            if (std::string why = Read(*member, field); !why.empty()) Fail(i, name, why);
        });
    }
    return wrapper.Items;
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

template <class E>
std::string JsonHelper::Read(const nlohmann::json& value, std::vector<E>& out) {
    if (!value.is_array()) return "expected an array";
    std::vector<E> read(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        if (std::string why = Read(value[i], read[i]); !why.empty())
            return "element " + std::to_string(i) + ": " + why;
    out = std::move(read);
    return {};
}

template <class E>
void JsonHelper::Write(nlohmann::ordered_json& out, const std::vector<E>& values) {
    out = nlohmann::ordered_json::array();
    for (const E& v : values) Write(out.emplace_back(), v);
}
