#pragma once
// A scroll view: its content rectangle moves inside the viewport by drags and the wheel.
// Normalized positions run 1 (top) to 0 (bottom) vertically, 0 (left) to 1 (right)
// horizontally; an elastic view can be pulled past its ends, where the vertical position
// reads below 0 (past the bottom) or above 1 (past the top), and it settles back on its own,
// on real time. Content shorter than the viewport rests at its pivot.

#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;        // empty: this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;            // seconds to settle back
    float scrollSensitivity = 40;       // canvas units per wheel step
    UIEvent<Vector2> onValueChanged;    // the normalized position

    float verticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
    float horizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    Vector2 normalizedPosition() const { return {Normalized(0), Normalized(1)}; }
    void ScrollToTop() { SetVerticalNormalizedPosition(1); }
    void ScrollToBottom() { SetVerticalNormalizedPosition(0); }

    // In content and viewport units.
    float contentHeight() const;
    float viewportHeight() const;
    bool dragging() const { return dragging_; }
    void StopMovement() {}

    bool WantsDrag() const override { return horizontal || vertical; }
    bool WantsScroll() const override { return true; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override { dragging_ = false; }

    RectTransform* ViewRect() const;

private:
    Rect ViewBounds() const;
    Rect ContentBounds() const;           // grown to the viewport when shorter, around its pivot
    float Normalized(int axis) const;
    void SetNormalized(int axis, float v);
    // How far the content, moved by `delta`, would lie past the viewport (canvas units).
    Vector2 Offset(Vector2 delta) const;
    void MoveContent(Vector2 canvasDelta);
    Vector2 ContentCanvasPosition() const;

    bool dragging_ = false;
    Vector2 dragStartContent_;            // canvas point of the content's pivot
    Vector2 dragStartPointer_;
    Vector2 lastReported_{-1e9f, -1e9f};
};

}  // namespace engine
