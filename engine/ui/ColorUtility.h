#pragma once
// Colours from and to HTML text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and a few colour names.

#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ColorUtility {
public:
    static std::optional<Color> ParseHtmlString(std::string_view text);
    // Game code's out-parameter form; leaves `out` untouched on failure.
    static bool TryParseHtmlString(std::string_view text, Color& out);
    static std::string ToHtmlStringRGB(Color c);     // "RRGGBB", no '#'
    static std::string ToHtmlStringRGBA(Color c);    // "RRGGBBAA"
};

}  // namespace engine
