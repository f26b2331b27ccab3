/*
 * Places the active children by rewriting their anchors, pivots, positions and sizes, then sizes
 * its own rectangle around them if fitContent is set. A stack keeps each child's size along its
 * axis and leaves the other axis alone, while a grid forces cellSize on every child. Values set
 * elsewhere on the rewritten fields last only until the next Rebuild.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LayoutGroup::Rebuild() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    // Every active group lays out every frame: its list of children keeps its room from one
    // frame to the next (nothing below calls back into a layout).
    thread_local std::vector<RectTransform*> kids;
    kids.clear();
    for (Transform* t : transform().children())
        if (t->gameObject().alive() && t->gameObject().activeSelf())
            if (auto* r = t->gameObject().GetComponent<RectTransform>()) kids.push_back(r);

    const Rect ownRect = own->rect();   // the children's sizes all hang on it
    Vector2 size = ownRect.size();
    if (axis == Axis::Grid) {
        int cols = columns;
        if (cols <= 0) {
            // One extra spacing is added because n cells have n - 1 gaps. Width 320, no padding,
            // cells of 100 and spacing 10 give 330 / 110 = 3 columns. The minimum of 1 keeps the
            // divisions below valid on a narrow rectangle.
            float inner = size.x - paddingLeft - paddingRight + spacing;
            cols = std::max(1, static_cast<int>(std::floor(inner / (cellSize.x + spacing))));
        }
        for (std::size_t i = 0; i < kids.size(); ++i) {
            int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
            RectTransform& r = *kids[i];
            r.anchorMin = r.anchorMax = r.pivot = {0, 1};
            r.sizeDelta = cellSize;
            r.anchoredPosition = {paddingLeft + static_cast<float>(col) * (cellSize.x + spacing),
                                  -(paddingTop + static_cast<float>(row) * (cellSize.y + spacing))};
        }
        if (fitContent) {
            // Rounds up so a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
            // rows.
            int rows = kids.empty() ? 0 : (static_cast<int>(kids.size()) + cols - 1) / cols;
            float h = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                      static_cast<float>(std::max(0, rows - 1)) * spacing;
            own->SetSize({size.x, h});
        }
        return;
    }

    bool vertical = axis == Axis::Vertical;
    float at = vertical ? paddingTop : paddingLeft;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        RectTransform& r = *kids[i];
        if (vertical) {
            // The height must be read before the anchors collapse, since it includes their span. A
            // child stretched over a 200 high parent with a size delta of -20 is 180 high, and
            // keeps that as its new delta.
            float h = r.SizeOn(ownRect).y;
            r.anchorMin.y = r.anchorMax.y = 1;
            r.pivot.y = 1;
            r.sizeDelta.y = h;
            r.anchoredPosition.y = -at;
            at += h;
        } else {
            float w = r.SizeOn(ownRect).x;
            r.anchorMin.x = r.anchorMax.x = 0;
            r.pivot.x = 0;
            r.sizeDelta.x = w;
            r.anchoredPosition.x = at;
            at += w;
        }
        // No gap follows the last child, so three children of 50 with spacing 10 and no padding
        // end at 170.
        if (i + 1 < kids.size()) at += spacing;
    }
    if (fitContent) {
        if (vertical) own->SetSize({size.x, at + paddingBottom});
        else own->SetSize({at + paddingRight, size.y});
    }
}

}  // namespace engine
