/*
 * Turns the text of a draw reply into range-checked numbers, or into a failure naming the first
 * thing found wrong. Read parses the body, then takes the draw list, the experience and the level
 * in that order, and IntIn tests type and range for each number. The result is built in a local,
 * so a reply that fails halfway hands no partial data to the caller.
 */
#include "equipment/GatchaData.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace {

// A JSON integer that fits an int (3.0 and the like are not integers here).
bool IntIn(const nlohmann::json& v, long long low, long long high, int& out) {
    long long n = 0;
    // Unsigned comes first because the library counts unsigned values as integers too; read as
    // signed, one above the long long maximum would wrap to a negative number.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
        n = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        n = v.get<long long>();
    } else {
        return false;
    }
    if (n < low || n > high) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

ReadResult<GatchaData> GatchaData::Read(std::string_view body, int count, int ladder, int topLevel) {
    using R = ReadResult<GatchaData>;
    nlohmann::json j = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded()) return R::Fail("not JSON");
    if (!j.is_object()) return R::Fail("not a JSON object");
    auto member = [&j](const char* key) { return j.find(key); };
    auto draw = member("draw");
    if (draw == j.end() || !draw->is_array()) return R::Fail("draw is not an array");
    // A negative count is refused before the cast, which would turn it into a huge size.
    if (count < 0 || draw->size() != static_cast<std::size_t>(count))
        return R::Fail("draw holds " + std::to_string(draw->size()) + " indexes, not " + std::to_string(count));
    GatchaData out;
    out.draw.reserve(draw->size());
    for (const auto& v : *draw) {
        int index = 0;
        if (!IntIn(v, 0, static_cast<long long>(ladder) - 1, index))
            return R::Fail("draw index " + v.dump() + " outside 0-" + std::to_string(ladder - 1));
        out.draw.push_back(index);
    }
    auto exp = member("draw_exp");
    if (exp == j.end() || !IntIn(*exp, 0, std::numeric_limits<int>::max(), out.draw_exp))
        return R::Fail("draw_exp is not an integer of 0 or more");
    auto level = member("level");
    if (level == j.end() || !IntIn(*level, 0, topLevel, out.level))
        return R::Fail("level is not an integer in 0-" + std::to_string(topLevel));
    return out;
}
