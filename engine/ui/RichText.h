#pragma once
// The rich-text tags labels understand, parsed into lines of styled runs:
//   <color=#RRGGBB>..</color> (also #RGB, #RRGGBBAA, colour names), <size=N>..</size> (also N%),
//   <line-height=P%>..</line-height>, <b>, <i>, <br>, <sprite name="x"> (an inline sprite),
//   "\n" breaks a line; &lt; &gt; &amp; stand for themselves.
// A tag that is not one of these is shown as written. Text from players or the server goes
// through Escape first, so it can never restyle or hide the label around it.

#include "engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;        // visible UTF-8
    Color color;
    float size = 0;          // pixels of the canvas
    bool bold = false;
    bool italic = false;
    std::string sprite;      // an inline sprite's name (its run has no text)

    bool operator==(const TextRun&) const = default;
};

struct TextLine {
    std::vector<TextRun> runs;
    float lineHeight = 100;  // spacing below this line, percent of the normal line height
};

class RichText {
public:
    static std::vector<TextLine> Parse(std::string_view text, Color baseColor, float baseSize,
                                       bool richText = true);
    // Makes any text show literally inside a rich label.
    static std::string Escape(std::string_view text);
    // What a reader sees: tags removed, entities decoded, lines joined by '\n'.
    static std::string PlainText(std::string_view text, bool richText = true);
};

}  // namespace engine
