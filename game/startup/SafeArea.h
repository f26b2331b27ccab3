#pragma once
// Fits a panel to the screen's safe area once, when created: side cut-outs only, the vertical
// insets are ignored; a cut-out on the left alone is mirrored on the right.

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

class SafeArea : public engine::Component {
public:
    void Change();
    // The anchors for a safe area on a screen of that size (pixels).
    static void Fit(engine::Rect safeArea, engine::Vector2 screen, engine::Vector2& minAnchor, engine::Vector2& maxAnchor);

    // The screen and its safe area; a desktop window has no cut-outs.
    static inline engine::Vector2 screenSize{engine::RectTransform::kCanvasWidth, engine::RectTransform::kCanvasHeight};
    static inline engine::Rect screenSafeArea{0, 0, engine::RectTransform::kCanvasWidth, engine::RectTransform::kCanvasHeight};

    engine::RectTransform* _rectTransform = nullptr;
    engine::Rect _safeArea;
    engine::Vector2 _minAnchor, _maxAnchor;
    int _deviceOrientation = 0;   // 0 portrait

    void Awake() override;
};
