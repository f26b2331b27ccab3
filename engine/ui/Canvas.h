#pragma once
// The root of a widget tree. Canvases draw in sortingOrder (then in the order they were
// enabled); inside one, an object draws before its children and children in sibling order,
// so what comes later is on top and takes the pointer first.

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class Graphic;
class World;

// One graphic to draw, with what its ancestors decide for it.
struct CanvasItem {
    Graphic* graphic = nullptr;
    Rect rect;                    // canvas units
    Rect clip;                    // masks above, else the whole canvas
    float alpha = 1;              // the groups' alphas multiplied
    bool raycast = true;          // no group above turned hits off
};

class Canvas : public Component {
public:
    int sortingOrder = 0;

    RectTransform& rectTransform();

    // Active canvases, bottom first (nested canvases are drawn by the canvas above them).
    static std::vector<Canvas*> InOrder(World& world);
    // Every active, enabled graphic of every canvas, bottom first.
    static std::vector<CanvasItem> Gather(World& world);
    // The object of the topmost graphic that takes the pointer at a canvas point, or null:
    // the last item of Gather that hits, found without gathering.
    static GameObject* HitAt(World& world, Vector2 point);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
