#include "core/JsonHelper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

nlohmann::json JsonHelper::Parse(std::string_view json) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw Error(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!document.is_object()) throw Error("the top level must be an object");
    return document;
}

const nlohmann::json* JsonHelper::ItemsOf(const nlohmann::json& document) {
    auto items = document.find("Items");
    if (items == document.end() || items->is_null()) return nullptr;
    if (!items->is_array()) throw Error("\"Items\" must be an array");
    return &*items;
}

std::string JsonHelper::Dump(const nlohmann::ordered_json& document, bool prettyPrint) {
    return document.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonHelper::Fail(std::size_t record, const char* member, const std::string& why) {
    std::string where = "record " + std::to_string(record);
    if (member) where += std::string(", member \"") + member + "\"";
    throw Error(where + ": " + why);
}

std::string JsonHelper::Read(const nlohmann::json& value, int& out) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) return "integer out of range";
        out = static_cast<int>(v);
        return {};
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < lo || v > hi) return "integer out of range";
        out = static_cast<int>(v);
        return {};
    }
    if (value.is_number_float()) {
        // A writer may put 3.0 for 3; a fraction is a mistake, not something to round away.
        double v = value.get<double>();
        if (v != std::trunc(v) || v < lo || v > hi) return "expected an integer";
        out = static_cast<int>(v);
        return {};
    }
    return "expected an integer";
}

std::string JsonHelper::Read(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return "expected a number";
    double v = value.get<double>();
    if (std::abs(v) > std::numeric_limits<float>::max()) return "number out of range";
    out = static_cast<float>(v);
    return {};
}

std::string JsonHelper::Read(const nlohmann::json& value, double& out) {
    if (!value.is_number()) return "expected a number";
    out = value.get<double>();
    return {};
}

std::string JsonHelper::Read(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return "expected a text";
    out = value.get_ref<const std::string&>();
    return {};
}

void JsonHelper::Write(nlohmann::ordered_json& out, float value) {
    // Written as the shortest text that reads back as the same float (0.1f as 0.1, not as the
    // double 0.10000000149011612).
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    if (ec == std::errc()) std::from_chars(text, end, shortest);
    out = shortest;
}
