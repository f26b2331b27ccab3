/*
 * Converts colours between HTML text and float channels. Parsing looks up a name or reads hex
 * digits into 0..255 integers, then divides by 255; formatting scales back through Byte and drops
 * whatever lies outside 0..1.
 */
#include "engine/ui/ColorUtility.h"

#include <array>
#include <cstdio>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    Color color;
};

constexpr std::array<Named, 13> kNames{{
    {"red", {1, 0, 0, 1}},          {"cyan", {0, 1, 1, 1}},      {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 0.627f, 1}}, {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    {"purple", {0.502f, 0, 0.502f, 1}}, {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},      {"white", {1, 1, 1, 1}},     {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}}, {"black", {0, 0, 0, 1}},
}};

// Clamping first keeps the result within two hex digits; adding 0.5 rounds to nearest: 0.502 gives
// 128.51, so 128, printed as 80.
int Byte(float v) { return static_cast<int>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

std::optional<Color> ColorUtility::ParseHtmlString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Names must match exactly, case included; hex digits without the '#' fail here.
    if (text.front() != '#') {
        for (const Named& n : kNames)
            if (n.name == text) return n.color;
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    // Checked before the length, so the sums below never meet HexDigit's -1.
    for (char c : hex)
        if (HexDigit(c) < 0) return std::nullopt;
    // Alpha stays 255 when the text has only 3 or 6 digits.
    std::array<int, 4> channel{255, 255, 255, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        // A short digit counts as itself doubled: 8 gives 8 * 17 = 136, the same as 88.
        for (std::size_t i = 0; i < hex.size(); ++i) channel[i] = HexDigit(hex[i]) * 17;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (std::size_t i = 0; i < hex.size() / 2; ++i)
            channel[i] = HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
    } else {
        return std::nullopt;
    }
    return Color{channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f, channel[3] / 255.0f};
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    auto parsed = ParseHtmlString(text);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
    return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(Color c) {
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    return buf;
}

}  // namespace engine
