/*
 * Turns the safe area into anchors between 0 and 1 and puts them on the panel's own RectTransform.
 */
#include "startup/SafeArea.h"

#include "engine/GameObject.h"

#include <cmath>

void SafeArea::Fit(engine::Rect safe, engine::Vector2 screen, engine::Vector2& minAnchor, engine::Vector2& maxAnchor) {
    safe.y = 0;
    safe.height = screen.y;
    minAnchor = {safe.x, 0};
    // On a screen 1000 wide, x 100 and width 900 reach the right edge, so the right anchor becomes
    // 0.9 to match 0.1 on the left.
    if (safe.x > 0 && std::lround(safe.xMax()) == std::lround(screen.x))
        maxAnchor = {safe.width, screen.y};
    else
        maxAnchor = {safe.x + safe.width, screen.y};
    if (screen.x > 0 && screen.y > 0) {
        minAnchor = {minAnchor.x / screen.x, minAnchor.y / screen.y};
        maxAnchor = {maxAnchor.x / screen.x, maxAnchor.y / screen.y};
    } else {
        // Without a usable screen size, fill the parent instead of dividing by zero.
        minAnchor = {0, 0};
        maxAnchor = {1, 1};
    }
}

void SafeArea::Change() {
    if (!_rectTransform) return;
    _safeArea = screenSafeArea;
    Fit(_safeArea, screenSize, _minAnchor, _maxAnchor);
    _rectTransform->SetAnchors(_minAnchor, _maxAnchor);
}

void SafeArea::Awake() {
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    Change();
}
