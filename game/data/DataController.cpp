/*
 * Keeps one player record, shop list and time-package list per world and turns the record into
 * upload text and back. The lists live as objects beside the record and reach it as JSON only
 * through their save methods, so those have to run before the record is converted. Reading goes
 * through decoding, checks and bounds into the upload form, and from there into a fresh record.
 * Number formatting works in two steps: a value becomes plain whole-number digits, which are then
 * cut into groups of four and named from one shared unit table.
 */
#include "data/DataController.h"

#include "data/Base64.h"
#include "data/RecordBounds.h"
#include "data/RecordJson.h"
#include "data/RecordShape.h"
#include "data/Utf8.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"

#include <optional>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <sys/random.h>

// Sections: the record · upload form and text · identifiers · number formatting

namespace {

// What the controller keeps for the run, one per world.
struct RecordState {
    PlayerData playerData;
    ShopData shopData;
    TimePackageData timePackageData;
};

// Creates the state on first use in a world and finds it again afterwards. A reference obtained
// earlier keeps pointing into the former world's state when the current world changes.
RecordState& State() {
    auto& world = engine::World::Current();
    if (auto* state = world.Service<RecordState>()) return *state;
    return world.SetService(std::make_shared<RecordState>());
}

}  // namespace

// ---- the record --------------------------------------------------------------------------

PlayerData& DataController::playerData() { return State().playerData; }
// Assigns into the existing object, so references to the record itself stay good, while pointers
// into its former contents do not. The two list objects are not touched.
void DataController::SetPlayerData(PlayerData record) { State().playerData = std::move(record); }
ShopData& DataController::shopData() { return State().shopData; }
TimePackageData& DataController::timePackageData() { return State().timePackageData; }

void DataController::SaveShopData() { playerData().shopDataJson = RecordJson::WriteObject(shopData()); }

void DataController::SaveTimePackageData() {
    playerData().timePackageDataJson = RecordJson::WriteObject(timePackageData());
}

// ---- upload form and text ----------------------------------------------------------------

DB_Data DataController::GetDecryptData() { return GetDecryptData(playerData()); }

// Copies the shared base fields in one assignment and converts the currency block separately,
// because that block has a different type in each form. missingKeys stays empty, as nothing was
// read from text.
DB_Data DataController::GetDecryptData(const PlayerData& record) {
    DB_Data form;
    static_cast<PlayerRecordFields&>(form) = record;
    form.gemData = record.gemData.Decrypt();
    return form;
}

// Starts from a default PlayerData, so anything outside the shared fields and gemData keeps its
// default. missingKeys is not carried over, which is why ReadUploadText hands the form on to
// RecordShape as well.
PlayerData DataController::EncryptData(const DB_Data& server_data) {
    PlayerData record;
    static_cast<PlayerRecordFields&>(record) = server_data;
    record.gemData = GemData::FromUploadForm(server_data.gemData);
    return record;
}

std::string DataController::UploadText(const PlayerData& record) {
    // The JSON goes behind room for its Base64 form, which is then written over it from the
    // front: one buffer, sized from the last record's text (they differ little between saves).
    thread_local std::size_t expected = 512 * 1024;
    std::string text;
    const std::size_t from = Base64::HeadRoom(expected);
    RecordJson::Write(record, text, from, expected);
    const std::size_t length = text.size() - from;
    // The next guess is an eighth above this text plus 4096 bytes: a text of 800000 bytes gives
    // 904096, which leaves room for a record that grows between saves.
    expected = length + length / 8 + 4096;
    Base64::EncodeTail(text, from);
    return text;
}

// The checks run from the outside in, each relying on the one before: Base64, then UTF-8, then
// JSON. The first failure returns its reason. The current record is not touched, since the result
// is only handed back to the caller.
ReadResult<PlayerData> DataController::ReadUploadText(std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) return ReadResult<PlayerData>::Fail("the record is not Base64 text");
    if (!Utf8::IsValid(*bytes)) return ReadResult<PlayerData>::Fail("the record is not UTF-8 text");
    auto form = RecordJson::Read(*bytes);
    if (!form) return ReadResult<PlayerData>::Fail(form.error());
    // Bounds are applied to the form before the conversion, so the new record is built from the
    // adjusted values. Such values are logged but do not refuse the record; the log line names at
    // most 20 of them and gives the full count.
    if (auto changed = RecordBounds::Apply(*form); !changed.empty()) {
        std::string list;
        for (std::size_t i = 0; i < changed.size() && i < 20; ++i) list += (i ? "; " : "") + changed[i];
        if (changed.size() > 20) list += "; ...";
        engine::Debug::LogWarning("record values out of bounds (" + std::to_string(changed.size()) + "): " + list);
    }
    PlayerData record = EncryptData(*form);
    RecordShape::Apply(record, *form);
    return record;
}

// ---- identifiers -------------------------------------------------------------------------

std::string DataController::user_id() { return engine::PlayerPrefs::GetString("user_id"); }
void DataController::set_user_id(std::string_view id) { engine::PlayerPrefs::SetString("user_id", id); }
std::string DataController::inside_id() { return engine::PlayerPrefs::GetString("inside_id"); }
void DataController::set_inside_id(std::string_view id) { engine::PlayerPrefs::SetString("inside_id", id); }
float DataController::BaseScreenSize() { return engine::PlayerPrefs::GetFloat("BaseScreenSize", 0); }
void DataController::set_BaseScreenSize(float size) { engine::PlayerPrefs::SetFloat("BaseScreenSize", size); }
float DataController::CurrentScreenSize() { return engine::PlayerPrefs::GetFloat("CurrentScreenSize", 0); }
void DataController::set_CurrentScreenSize(float size) { engine::PlayerPrefs::SetFloat("CurrentScreenSize", size); }

std::string DataController::GenerateId() {
    // The id is the account's whole credential, so it comes from the kernel's random source;
    // bytes of 240 and up are drawn again so every symbol is equally likely.
    std::string id;
    // The loop draws again when rejected bytes leave the id short. 240 is 8 x 30, so each of the
    // 30 symbols matches exactly 8 byte values; an alphabet of another length needs another limit.
    while (static_cast<int>(id.size()) < kIdLength) {
        unsigned char bytes[32];
        ssize_t got = ::getrandom(bytes, sizeof bytes, 0);
        if (got <= 0) throw std::runtime_error("no system random source for a new id");
        for (ssize_t i = 0; i < got && static_cast<int>(id.size()) < kIdLength; ++i)
            if (bytes[i] < 240) id += kIdAlphabet[bytes[i] % kIdAlphabet.size()];
    }
    return id;
}

// ---- number formatting -------------------------------------------------------------------

const std::array<std::string, DataController::kUnitCount>& DataController::goldUnitArray() {
    // Built once on first use and shared by reference for the rest of the run. The position is the
    // group number: 1 is 만 (10^4), 2 is 억 (10^8), and so on in steps of four digits.
    static const std::array<std::string, kUnitCount> units = [] {
        static const char* const single[17] = {"만", "억", "조", "경", "해", "자", "양", "구", "간",
                                               "정", "재", "극", "항", "아", "나", "불", "무"};
        std::array<std::string, kUnitCount> t;
        // Slot 0 stays unnamed, since the lowest four digits carry no unit. The fills below take
        // 17 + 17 x 16 + 2 x 17 x 17 = 867 slots, which with slot 0 is exactly kUnitCount; a
        // longer name list needs a larger count, or the writes run past the array.
        std::size_t i = 1;
        for (const char* a : single) t[i++] = a;
        // Two-unit names never have "해" second.
        for (const char* a : single)
            for (const char* b : single)
                if (std::string_view(b) != "해") t[i++] = std::string(a) + b;
        for (const char* head : {"만", "억"})
            for (const char* b : single)
                for (const char* c : single) t[i++] = std::string(head) + b + c;
        return t;
    }();
    return units;
}

namespace {

constexpr std::int64_t kMaxUnitDigits = 4 * DataController::kUnitCount;   // 3472

// Past the unit table: the mantissa (two decimals at most) + "e" + exponent.
std::string ScientificText(BigValue v) {
    // Expects a value without a sign; WholeNumberText adds the minus afterwards. Two decimals are
    // written each time, so the stripping stops at the point at the latest: 2.00 ends as 2, and
    // 1.50 as 1.5.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v.mantissa(), std::chars_format::fixed, 2);
    std::string m(buf, r.ptr);
    while (!m.empty() && m.back() == '0') m.pop_back();
    if (!m.empty() && m.back() == '.') m.pop_back();
    return m + "e" + std::to_string(v.exponent());
}

}  // namespace

namespace {

// The whole-number text of a double below 9e18 in size, as the fixed format with no decimals
// writes it (halves to even, no "-0"), written into `buf` without the general formatter.
std::string_view SmallWholeText(double value, char (&buf)[24]) {
    // The limit of 9e18 lies below 2^63 (about 9.22e18), so the cast cannot overflow. A value such
    // as -0.4 becomes integer 0 and so loses its sign.
    const auto whole = static_cast<std::int64_t>(std::nearbyint(value));
    auto r = std::to_chars(buf, buf + sizeof buf, whole);
    return {buf, static_cast<std::size_t>(r.ptr - buf)};
}

constexpr double kSmallWhole = 9e18;

}  // namespace

std::string DataController::WholeNumberText(double value) {
    if (value != value) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (std::fabs(value) < kSmallWhole) {
        char small[24];
        return std::string(SmallWholeText(value, small));
    }
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0);
    std::string s(buf, r.ptr);
    return s == "-0" ? "0" : s;
}

std::string DataController::WholeNumberText(BigValue value) {
    if (value.IsNaN()) return "NaN";
    if (value.IsInfinity()) return value.Sign() > 0 ? "Infinity" : "-Infinity";
    if (value.IsZero()) return "0";
    if (value.Sign() < 0) {
        std::string s = WholeNumberText(-value);
        return s == "0" ? s : "-" + s;
    }
    if (value.exponent() < 17) return WholeNumberText(value.ToDouble());
    // An exponent of 3472 means 3473 digits, whose top group would need unit 868, one past the
    // table.
    if (value.exponent() >= kMaxUnitDigits) return ScientificText(value);
    char buf[32];
    // From 10^17 on the number has at least 18 digits while the shortest mantissa text has at most
    // 17, so the resize only adds zeros. Mantissa 1.25 with exponent 20 gives 125 followed by 18
    // zeros, 21 digits in all.
    auto r = std::to_chars(buf, buf + sizeof buf, value.mantissa(), std::chars_format::fixed);
    std::string s;
    for (const char* p = buf; p != r.ptr; ++p)
        if (*p != '.') s += *p;
    s.resize(static_cast<std::size_t>(value.exponent() + 1), '0');
    return s;
}

namespace {
// A whole-number text cut for the unit names: its sign, its digits, the length of the top group
// of four and that group's unit index. None when the text is shown as it stands (short, not a
// number, or past the unit table).
struct UnitGroups {
    std::string_view sign, digits;
    std::size_t head = 0, unit = 0;
};

std::optional<UnitGroups> CutIntoGroups(std::string_view s, std::size_t unitCount) {
    if (s.empty() || !(s.back() >= '0' && s.back() <= '9')) return std::nullopt;   // NaN, Infinity, 1.5e4000
    UnitGroups g;
    if (s.front() == '-') {
        g.sign = s.substr(0, 1);
        s.remove_prefix(1);
    }
    std::size_t n = s.size();
    if (n < 5) return std::nullopt;
    // A length divisible by four has a full top group. 123456789 has 9 digits: head 1, unit 2 (억).
    // 12345678 has 8: head 4, unit 1 (만).
    g.head = n % 4 == 0 ? 4 : n % 4;
    g.unit = (n - 1) / 4;
    if (g.unit >= unitCount || s.find('e') != std::string_view::npos) return std::nullopt;
    g.digits = s;
    return g;
}

// Top group and its unit, then the next group without its leading zeros and its unit (none when
// that group is all zeros). Built in one string: a damage number is formatted on every hit.
std::string TwoUnitText(std::string_view s, bool isInsertSpace) {
    auto g = CutIntoGroups(s, DataController::kUnitCount);
    if (!g) return std::string(s);
    const auto& units = DataController::goldUnitArray();
    std::string_view top = g->digits.substr(0, g->head), next = g->digits.substr(g->head, 4);
    while (!next.empty() && next.front() == '0') next.remove_prefix(1);
    const std::string& topUnit = units[g->unit];
    // At least five digits reach this point, so unit is 1 or more and unit - 1 stays in the table.
    // For 12345 the second unit is slot 0, giving 1만 2345.
    const std::string_view nextUnit = next.empty() ? std::string_view() : std::string_view(units[g->unit - 1]);
    std::string out;
    out.reserve(g->sign.size() + top.size() + topUnit.size() + 1 + next.size() + nextUnit.size());
    out += g->sign;
    out += top;
    out += topUnit;
    if (isInsertSpace) out += ' ';
    out += next;
    out += nextUnit;
    return out;
}
}  // namespace

std::string DataController::FormatTwo(std::string s, bool isInsertSpace) { return TwoUnitText(s, isInsertSpace); }

std::string DataController::FormatOne(std::string s) {
    auto g = CutIntoGroups(s, kUnitCount);
    if (!g) return s;
    std::string out(g->sign);
    out += g->digits.substr(0, g->head);
    out += goldUnitArray()[g->unit];
    return out;
}

std::string DataController::FormatNumberTwo(BigValue value, bool isInsertSpace) {
    if (value.IsFinite() && value.exponent() < 17) {   // below 10^17: what WholeNumberText's double path writes
        char buf[24];
        return TwoUnitText(SmallWholeText(value.ToDouble(), buf), isInsertSpace);
    }
    return TwoUnitText(WholeNumberText(value), isInsertSpace);
}
std::string DataController::FormatNumberTwo(double value, bool isInsertSpace) {
    if (std::fabs(value) < kSmallWhole) {   // false for NaN
        char buf[24];
        return TwoUnitText(SmallWholeText(value, buf), isInsertSpace);
    }
    return TwoUnitText(WholeNumberText(value), isInsertSpace);
}
std::string DataController::FormatNumberTwo(float value, bool isInsertSpace) {
    return FormatNumberTwo(static_cast<double>(value), isInsertSpace);
}
std::string DataController::FormatNumberTwo(int value, bool isInsertSpace) {
    return TwoUnitText(std::to_string(value), isInsertSpace);
}
std::string DataController::FormatNumberTwo(std::int64_t value, bool isInsertSpace) {
    return TwoUnitText(std::to_string(value), isInsertSpace);
}
std::string DataController::FormatNumberOne(BigValue value) { return FormatOne(WholeNumberText(value)); }
std::string DataController::FormatNumberOne(double value) { return FormatOne(WholeNumberText(value)); }
std::string DataController::FormatNumberOne(int value) { return FormatOne(std::to_string(value)); }

std::string DataController::AbilityFormat(BigValue num, int remain) {
    // Only large positive values get unit names; -50000 goes on to plain rounding. The test comes
    // before rounding, so 9999.99 with one decimal reads 10000 rather than 1만.
    if (num >= BigValue(10000.0)) return FormatNumberTwo(num, true);
    if (num.IsNaN()) return "NaN";
    return RoundedText(num.ToDouble(), remain);
}

std::string DataController::RoundedText(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    decimals = std::clamp(decimals, 0, 15);
    double scale = std::pow(10.0, decimals);
    double rounded = std::nearbyint(value * scale) / scale;   // halves to even
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
    std::string s(buf, r.ptr);
    return s == "-0" ? "0" : s;
}

// Switches to exponent form from 10^15 on: 1e15 reads 1e+15. Trailing zeros are dropped, and the
// limit of 15 digits hides binary noise, so 0.1 + 0.2 reads 0.3.
std::string DataController::GeneralFormat(double value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

std::string DataController::GeneralFormat(float value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}
