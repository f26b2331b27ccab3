/*
 * Moves a content rectangle behind a viewport and reports where it stands. Drags, the wheel,
 * position setters and the settling in LateUpdate all work out a canvas-space step and pass it to
 * MoveContent, which shifts the anchored position and fires the event. Bounds are measured afresh
 * on each use, so a resized content or viewport is picked up without a notice. Canvas y grows
 * upwards.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"

#include <cmath>

namespace engine {

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The result grows ever more slowly and stays below viewSize: pulling 100 past the end of a 400
// view gives about 48.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

float ScrollRect::contentHeight() const { return content ? content->rect().height : 0; }
float ScrollRect::viewportHeight() const {
    RectTransform* v = ViewRect();
    return v ? v->rect().height : 0;
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = ViewRect();
    return v ? v->CanvasRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    if (!content) return {};
    Rect c = content->CanvasRect();
    Rect view = ViewBounds();
    // Short content is treated as if it filled the view. At 300 tall in a 400 view with pivot y 1,
    // the bottom moves down by 100 and the top stays put, so the content is held at its top.
    if (c.width < view.width) {
        float grow = view.width - c.width;
        c.x -= grow * content->pivot.x;
        c.width = view.width;
    }
    if (c.height < view.height) {
        float grow = view.height - c.height;
        c.y -= grow * content->pivot.y;
        c.height = view.height;
    }
    return c;
}

// Content 1000 tall in a 400 view hides 600. With the tops aligned the content starts 600 below
// the view's lower edge, which gives 1. If almost nothing is hidden, the division is skipped and
// the answer is 0 or 1.
float ScrollRect::Normalized(int axis) const {
    if (!content) return 0;
    Rect view = ViewBounds(), c = ContentBounds();
    float hidden = Axis(c.size(), axis) - Axis(view.size(), axis);
    float gap = Axis(view.min(), axis) - Axis(c.min(), axis);
    if (std::fabs(hidden) < 1e-3f) return gap > 1e-3f ? 1.0f : 0.0f;
    return gap / hidden;
}

// The inverse of Normalized. Values outside 0 to 1 are not clamped and place the content past its
// end, from where LateUpdate brings it back unless movement is unrestricted. NaN is dropped, as it
// would spoil the position for good.
void ScrollRect::SetNormalized(int axis, float v) {
    if (!content || std::isnan(v)) return;
    Rect view = ViewBounds(), c = ContentBounds();
    float hidden = Axis(c.size(), axis) - Axis(view.size(), axis);
    float desiredMin = Axis(view.min(), axis) - v * hidden;
    Vector2 delta;
    AxisRef(delta, axis) = desiredMin - Axis(c.min(), axis);
    MoveContent(delta);
}

// The result is the correction to add, zero on a locked axis. ContentBounds is at least as large
// as the view, so a gap can open on one side only and the else branches are enough.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    if (!content || movementType == MovementType::Unrestricted) return offset;
    Rect view = ViewBounds(), c = ContentBounds();
    Vector2 lo = c.min() + delta, hi = c.max() + delta;
    if (horizontal) {
        if (lo.x > view.xMin()) offset.x = view.xMin() - lo.x;
        else if (hi.x < view.xMax()) offset.x = view.xMax() - hi.x;
    }
    if (vertical) {
        if (hi.y < view.yMax()) offset.y = view.yMax() - hi.y;
        else if (lo.y > view.yMin()) offset.y = view.yMin() - lo.y;
    }
    return offset;
}

Vector2 ScrollRect::ContentCanvasPosition() const { return content ? content->ToCanvas({0, 0}) : Vector2{}; }

void ScrollRect::MoveContent(Vector2 d) {
    if (!content || (d.x == 0 && d.y == 0)) return;
    RectTransform* parent = content->parentRect();
    Vector2 local = d;
    if (parent) {
        Vector2 origin = content->ToCanvas({0, 0});
        // Converting two points and subtracting cancels the parent's own position and leaves the
        // step in its units.
        local = parent->FromCanvas(origin + d) - parent->FromCanvas(origin);
    }
    content->anchoredPosition += local;
    Vector2 now = normalizedPosition();
    if (now != lastReported_) {
        // Stored before the event, so a handler that scrolls again compares with the new position.
        lastReported_ = now;
        onValueChanged.Invoke(now);
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    dragStartContent_ = ContentCanvasPosition();
    dragStartPointer_ = e.position;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag rather than the last event, so damping does not add up
    // and moving the pointer back retraces the path.
    Vector2 target = dragStartContent_ + (e.position - dragStartPointer_);
    if (!horizontal) target.x = dragStartContent_.x;
    if (!vertical) target.y = dragStartContent_.y;
    Vector2 current = ContentCanvasPosition();
    Vector2 offset = Offset(target - current);
    Vector2 view = ViewBounds().size();
    // The target is first put back at the end, then the elastic case gives part of the pull back:
    // 100 too far in a 400 view leaves the content about 48 past.
    if (movementType != MovementType::Unrestricted) target += offset;
    if (movementType == MovementType::Elastic) {
        // Past an end the pull is damped: the content follows less and less of it.
        target.x -= RubberDelta(offset.x, view.x);
        target.y -= RubberDelta(offset.y, view.y);
    }
    MoveContent(target - current);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    Vector2 d;
    if (vertical) d.y = -e.scrollDelta * scrollSensitivity;
    else if (horizontal) d.x = e.scrollDelta * scrollSensitivity;
    if (movementType == MovementType::Clamped) d += Offset(d);
    MoveContent(d);
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !content) return;
    Vector2 offset = Offset({});
    if (offset.x == 0 && offset.y == 0) return;
    if (movementType == MovementType::Elastic && elasticity > 0) {
        float dt = Time::unscaledDeltaTime();
        // The exponential makes settling independent of the frame rate, with about 98% of the
        // distance covered in `elasticity` seconds. It would never quite arrive, so a remainder
        // under half a unit is closed at once.
        float k = 1 - std::exp(-4 * dt / elasticity);
        Vector2 step = offset * k;
        if (std::fabs(offset.x - step.x) < 0.5f) step.x = offset.x;
        if (std::fabs(offset.y - step.y) < 0.5f) step.y = offset.y;
        MoveContent(step);
    } else {
        MoveContent(offset);
    }
}

}  // namespace engine
