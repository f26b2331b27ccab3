#pragma once
// Places the active children of its object in sibling (insertion) order: stacked top-down,
// left to right, or in a grid of equal cells filled row by row. Runs every frame after the
// updates, and at once on Rebuild. fitContent grows or shrinks this rectangle to hold them
// (a scroll view's content).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class LayoutGroup : public Component {
public:
    enum class Axis { Vertical, Horizontal, Grid };

    Axis axis = Axis::Vertical;
    float spacing = 0;                   // between children (both ways in a grid)
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool fitContent = false;
    Vector2 cellSize{100, 100};          // grid only
    int columns = 0;                     // grid only; 0 = as many as fit the width

    void Rebuild();
    void LateUpdate() override { Rebuild(); }
};

}  // namespace engine
