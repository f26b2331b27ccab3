#pragma once
// The rectangle of a widget on the 720x1280 portrait canvas, laid out against its parent's
// rectangle: anchors (fractions of the parent), a pivot (fraction of itself), an anchored
// position (pivot from the anchor point) and a size delta (added to the anchors' span).
// Canvas units run from (0,0) at the bottom left to (720,1280) at the top right, y up.
// The object's Transform adds its localPosition (x, y) to the anchored position, so code that
// shakes or nudges a transform moves widgets too, and its localScale scales around the pivot.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    Rect Intersect(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    static constexpr float kCanvasWidth = 720;
    static constexpr float kCanvasHeight = 1280;
    static Rect CanvasBounds() { return {0, 0, kCanvasWidth, kCanvasHeight}; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Fill the parent (anchors 0..1, no margins).
    void Stretch();
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    // Sets the size whatever the anchors' span is.
    void SetSize(Vector2 size);

    // Own rectangle in own units, relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Own size on a parent whose rect() is `parentRect`: for a layout that sizes many
    // children of one parent, which rect() would place again from the root for each.
    Vector2 SizeOn(const Rect& parentRect) const;
    // Rectangle on the canvas, after every scale above it.
    Rect CanvasRect() const;
    Vector2 CanvasCenter() const { return CanvasRect().center(); }
    // Canvas point <-> own units (relative to the pivot).
    Vector2 ToCanvas(Vector2 local) const;
    Vector2 FromCanvas(Vector2 canvas) const;
    // The nearest rectangle above, or null at the top of a canvas.
    RectTransform* parentRect() const;

private:
    struct Placement {
        Vector2 offset;       // canvas point of this pivot
        Vector2 scale{1, 1};  // canvas units per own unit
        Vector2 size;         // own units
    };
    Placement Place() const;
    // The anchors' corners on the parent's rectangle.
    void Span(const Rect& parentRect, Vector2& lo, Vector2& hi) const;
};

}  // namespace engine
