#pragma once
// The base of every drawn widget: colour (with alpha) and whether it catches the pointer.
// A graphic that catches the pointer and has no handler above it swallows the press, which
// is how a full-screen cover blocks input.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // A second alpha, kept apart from the colour, for fades a widget runs on its own parts
    // (a toggle's check mark).
    float fadeAlpha = 1;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Found or added, so a widget made on an inactive object still has its rectangle.
    RectTransform& rectTransform();
};

}  // namespace engine
