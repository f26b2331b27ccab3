/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle. Code, pointer
 * and range changes all end in Set, which clamps, redraws and then notifies. A pointer position
 * becomes a fraction of the slider's rectangle first.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"

#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
    // The limits may be given in reverse order. Rounding after the clamp stays in range because
    // SetRange rounds the limits too.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    float next = Clamp(v);
    if (next == value_) {
        // The same value can still need a redraw: 5 moves from the middle to a quarter when the
        // range 0 to 10 becomes 0 to 20.
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero.
    if (max_ == min_) return 0;
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t)); }

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    min_ = whole_ ? std::round(min) : min;
    max_ = whole_ ? std::round(max) : max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    // Rounds the limits and the value through SetRange; switching back off does not restore lost
    // fractions.
    SetRange(min_, max_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    auto along = [&](Vector2& v, float x) { (vertical ? v.y : v.x) = x; };
    // At a quarter, RightToLeft fills from 0.75 to 1 and puts the handle at 0.75. SetFromPointer
    // must mirror the same directions.
    if (RectTransform* fill = fillRect.get()) {
        along(fill->anchorMin, reverse ? 1 - t : 0);
        along(fill->anchorMax, reverse ? 1 : t);
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reverse ? 1 - t : t;
        along(handle->anchorMin, at);
        along(handle->anchorMax, at);
    }
}

void Slider::SetFromPointer(Vector2 canvasPoint) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->CanvasRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    float t = vertical ? (canvasPoint.y - r.y) / length : (canvasPoint.x - r.x) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

}  // namespace engine
