#pragma once
// Routes pointer events to widgets: the topmost graphic under the pointer that catches hits
// (and is not clipped away) takes the press; the first pointer handler at or above it gets
// down, up and click. A click needs the release over the same handler, however long the hold;
// once the pointer moves past the drag threshold towards a drag handler (a scroll view, a
// slider), the press turns into a drag and no click follows.
// One per world; tests call it directly, the Input service feeds it from the window.

#include "engine/Object.h"
#include "engine/ui/PointerHandler.h"

#include <memory>

namespace engine {

class GameObject;
class World;
class RectTransform;

class EventSystem {
public:
    static EventSystem& Of(World& world);
    static EventSystem& current();

    float dragThreshold = 10;     // canvas units

    // The graphic's object that would take a press at `point`, or null.
    GameObject* Raycast(Vector2 point) const;
    // The pointer handler a press at `point` reaches (it may not accept it), or null.
    PointerHandler* HandlerAt(Vector2 point) const;

    void PointerDown(Vector2 point);
    void PointerMove(Vector2 point);
    void PointerUp(Vector2 point);
    void Scroll(Vector2 point, float steps);
    // Down and up at one point.
    void Click(Vector2 point);
    // Down and up at the centre of the widget's rectangle, as a finger would.
    void ClickAt(const RectTransform& widget);

    bool pointerHeld() const { return held_; }
    PointerHandler* selected() const { return selected_.get(); }
    void Select(PointerHandler* handler);

    explicit EventSystem(World& world) : world_(world) {}

private:
    static PointerHandler* HandlerAbove(GameObject* from, bool drag, bool scroll);

    World& world_;
    bool held_ = false;
    bool dragging_ = false;
    bool clickEligible_ = false;
    Ref<PointerHandler> press_;
    Ref<PointerHandler> drag_;
    Ref<PointerHandler> selected_;
    PointerEventData data_;
};

}  // namespace engine
