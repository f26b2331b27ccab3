#pragma once
// A label. `text` holds what the game wrote, tags included; Lines() gives the styled runs the
// renderer draws and PlainText() what a reader sees.

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 30;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1;               // multiplies every line's height
    bool wrap = true;                    // wrap at the rectangle's width when drawn

    void SetText(std::string value) { text = std::move(value); }
    std::vector<TextLine> Lines() const { return RichText::Parse(text, color, fontSize, richText); }
    std::string PlainText() const { return RichText::PlainText(text, richText); }
};

}  // namespace engine
