/*
 * Turns anchors, pivot, position and size delta into actual rectangles. Place recurses up through
 * the parent rectangles and returns the pivot's canvas point, the accumulated scale and the size;
 * the rectangle and point conversions start from it. Nothing is cached, so a changed field counts
 * from the next call, and each call walks the ancestors again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ComponentKind.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace engine {

// Rectangles that do not meet give zero width or height, not a negative one: spans 0..10 and
// 20..30 give x 20, width max(0, -10) = 0.
Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::SetSize(Vector2 size) {
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->size() : CanvasBounds().size();
    // The anchors already contribute this much, so only the difference is stored. On a 720 wide
    // parent with anchors 0 and 1, a width of 700 becomes a delta of -20.
    Vector2 span{(anchorMax.x - anchorMin.x) * parentSize.x, (anchorMax.y - anchorMin.y) * parentSize.y};
    sizeDelta = size - span;
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? FirstOf<RectTransform>(*p) : nullptr;   // placing a widget asks this of every ancestor
}

RectTransform::Placement RectTransform::Place() const {
    Placement parent;
    Rect parentRect = CanvasBounds();
    if (RectTransform* p = this->parentRect()) {
        parent = p->Place();
        // The parent's rectangle is measured from its own pivot, because parent.offset is that
        // pivot's canvas point. A width of 200 with pivot 0.5 starts at -100.
        parentRect = {-p->pivot.x * parent.size.x, -p->pivot.y * parent.size.y, parent.size.x, parent.size.y};
    }
    Vector2 lo, hi;
    Span(parentRect, lo, hi);
    Placement own;
    own.size = (hi - lo) + sizeDelta;
    Vector2 anchorPoint{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    Vector3 nudge = transform().localPosition;
    Vector2 pivotPos = anchorPoint + anchoredPosition + Vector2{nudge.x, nudge.y};
    // The position is in the parent's units, so only the parent's scale applies to it. The
    // object's own scale acts around its pivot and never moves it.
    own.offset = parent.offset + Vector2{pivotPos.x * parent.scale.x, pivotPos.y * parent.scale.y};
    Vector3 s = transform().localScale;
    own.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    return own;
}

void RectTransform::Span(const Rect& parentRect, Vector2& lo, Vector2& hi) const {
    lo = {parentRect.x + anchorMin.x * parentRect.width, parentRect.y + anchorMin.y * parentRect.height};
    hi = {parentRect.x + anchorMax.x * parentRect.width, parentRect.y + anchorMax.y * parentRect.height};
}

Vector2 RectTransform::SizeOn(const Rect& parentRect) const {
    Vector2 lo, hi;
    Span(parentRect, lo, hi);
    return (hi - lo) + sizeDelta;
}

Rect RectTransform::rect() const {
    Vector2 size = Place().size;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const {
    Placement p = Place();
    Vector2 a = p.offset + Vector2{-pivot.x * p.size.x * p.scale.x, -pivot.y * p.size.y * p.scale.y};
    Vector2 b = a + Vector2{p.size.x * p.scale.x, p.size.y * p.scale.y};
    // A negative scale swaps the corners, so the lower one is picked again and the sizes are made
    // positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vector2 RectTransform::ToCanvas(Vector2 local) const {
    Placement p = Place();
    return p.offset + Vector2{local.x * p.scale.x, local.y * p.scale.y};
}

Vector2 RectTransform::FromCanvas(Vector2 canvas) const {
    Placement p = Place();
    Vector2 d = canvas - p.offset;
    // A zero scale cannot be inverted, so that axis answers 0, the pivot itself.
    return {p.scale.x != 0 ? d.x / p.scale.x : 0, p.scale.y != 0 ? d.y / p.scale.y : 0};
}

}  // namespace engine
