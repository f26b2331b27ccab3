/*
 * Checks how anchors, pivot, position and size turn into a rectangle on the 720 by 1280 canvas.
 * Rectangles are given as x, y, width and height from the bottom left corner. The tests cover
 * single rectangles, children under a scaled parent, and resizing with stretched anchors.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::RectTransform;
using engine::UI;
using engine::Vector2;

TEST(RectTransform, AnchorsPivotAndPositionPlaceTheRectangleOnTheCanvas) {
    TestWorld w;
    auto& canvas = UI::NewCanvas("Canvas");
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // In the last case the anchors span the top edge and the pivot is the top middle: the top lies
    // at 1280 - 100 = 1180, so with a height of 200 the bottom is at 980.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {620, 1230, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 700, 1240}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 200}, {0, 980, 720, 200}},
    };
    for (const Case& c : cases) {
        auto& r = UI::NewRect("r", canvas.gameObject());
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.sizeDelta;
        EXPECT_EQ(r.CanvasRect(), c.expected);
    }
}

TEST(RectTransform, ChildrenFollowTheirParentsPlacementAndScale) {
    TestWorld w;
    auto& canvas = UI::NewCanvas("Canvas");
    auto& panel = UI::NewRect("Panel", canvas.gameObject(), {0, 0}, {400, 200});
    auto& child = UI::NewRect("Child", panel.gameObject(), {100, 0}, {50, 50});
    EXPECT_EQ(child.CanvasCenter(), (Vector2{460, 640}));
    panel.transform().localScale = {0.5f, 0.5f, 1};
    // Half scale brings the child's offset of 100 down to 50 and its size to 25, so x is 360 + 50
    // - 12.5 = 397.5.
    EXPECT_EQ(child.CanvasRect(), (Rect{397.5f, 627.5f, 25, 25}));
    child.transform().localPosition = {0, 20, 0};      // a nudge through the transform
    // The nudge adds to the anchored position and is scaled too: 20 becomes 10, and x stays at
    // 410.
    EXPECT_EQ(child.CanvasCenter(), (Vector2{410, 650}));
    EXPECT_EQ(child.FromCanvas(child.ToCanvas({3, 4})), (Vector2{3, 4}));
}

TEST(RectTransform, SetSizeKeepsTheAnchorsAndGivesTheSizeAsked) {
    TestWorld w;
    auto& canvas = UI::NewCanvas("Canvas");
    auto& r = UI::NewRect("r", canvas.gameObject());
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    // The anchors already span the canvas width of 720, so a width of 300 needs a sizeDelta.x of
    // -420.
    r.SetSize({300, 80});
    EXPECT_EQ(r.size(), (Vector2{300, 80}));
    EXPECT_EQ(r.anchorMax, (Vector2{1, 0}));
}
