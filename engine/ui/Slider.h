#pragma once
// A value between minValue and maxValue (whole numbers when asked), shown by a fill rectangle
// and a handle. onValueChanged fires only when the value really changes: by a drag, by code
// (SetValue), or because a new range clamped it. SetValueWithoutNotify sets it silently.

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;        // stretched from the start to the value
    Ref<RectTransform> handleRect;      // placed at the value
    Direction direction = Direction::LeftToRight;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetMinValue(float v) { SetRange(v, max_); }
    void SetMaxValue(float v) { SetRange(min_, v); }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    bool WantsDrag() const override { return true; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void SetFromPointer(Vector2 canvasPoint);
    void UpdateVisuals();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool whole_ = false;
};

}  // namespace engine
