/*
 * Follows one pointer from press to release and turns it into handler calls. PointerDown picks a
 * press handler and, separately, a drag handler; PointerMove may turn the press into a drag;
 * PointerUp ends both and decides on the click. Both are kept as Refs and tested again between
 * callbacks, since a callback may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

EventSystem& EventSystem::Of(World& world) {
    if (auto* es = world.Service<EventSystem>()) return *es;
    return world.SetService(std::make_shared<EventSystem>(world));
}

EventSystem& EventSystem::current() { return Of(World::Current()); }

GameObject* EventSystem::Raycast(Vector2 point) const { return Canvas::HitAt(world_, point); }

// Walks up from the hit object, passing over handlers that lack the wanted ability, so a press on
// a button inside a scroll view can press the one and drag the other.
PointerHandler* EventSystem::HandlerAbove(GameObject* from, bool drag, bool scroll) {
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->alive() && h->isActiveAndEnabled())
                if ((!drag || h->WantsDrag()) && (!scroll || h->WantsScroll())) return h;
    return nullptr;
}

PointerHandler* EventSystem::HandlerAt(Vector2 point) const {
    return HandlerAbove(Raycast(point), false, false);
}

void EventSystem::Select(PointerHandler* handler) {
    if (selected_.get() == handler) return;
    PointerHandler* old = selected_.get();
    // Replaced before the callback, so OnDeselect already sees the new selection.
    selected_ = handler;
    if (old) old->OnDeselect();
}

void EventSystem::PointerDown(Vector2 point) {
    // A press still held is ended at its last position first, so its handler gets its up.
    if (held_) PointerUp(data_.position);
    GameObject* hit = Raycast(point);
    held_ = true;
    dragging_ = false;
    data_ = PointerEventData{point, point, {}, 0};
    PointerHandler* press = HandlerAbove(hit, false, false);
    if (selected_ && selected_.get() != press) Select(nullptr);
    press_ = press && press->AcceptsPointer() ? press : nullptr;
    drag_ = HandlerAbove(hit, true, false);
    if (drag_ && !drag_->AcceptsPointer()) drag_ = nullptr;
    clickEligible_ = press_ != nullptr;
    if (press_) press_->OnPointerDown(data_);
}

void EventSystem::PointerMove(Vector2 point) {
    data_.delta = point - data_.position;
    data_.position = point;
    if (!held_) return;
    // With a threshold of 10, a move from (0, 0) to (6, 8) is exactly 10 and starts the drag.
    if (!dragging_ && drag_ && Vector2::Distance(point, data_.pressPosition) >= dragThreshold) {
        dragging_ = true;
        // A handler that takes both press and drag can still be clicked after dragging.
        if (drag_.get() != press_.get()) clickEligible_ = false;
        drag_->OnBeginDrag(data_);
    }
    if (dragging_ && drag_) drag_->OnDrag(data_);
}

void EventSystem::PointerUp(Vector2 point) {
    if (!held_) return;
    // A release elsewhere counts as a move first, so it can still start a drag and cancel the
    // click.
    if (point != data_.position) PointerMove(point);
    held_ = false;
    data_.delta = {};
    if (PointerHandler* press = press_.get()) {
        press->OnPointerUp(data_);
        if (clickEligible_ && press_ && HandlerAt(point) == press_.get() && press_->AcceptsPointer())
            press_->OnPointerClick(data_);
    }
    if (dragging_ && drag_) drag_->OnEndDrag(data_);
    dragging_ = false;
    press_ = nullptr;
    drag_ = nullptr;
}

void EventSystem::Scroll(Vector2 point, float steps) {
    if (PointerHandler* h = HandlerAbove(Raycast(point), false, true); h && h->AcceptsPointer()) {
        PointerEventData e{point, point, {}, steps};
        h->OnScroll(e);
    }
}

void EventSystem::Click(Vector2 point) {
    PointerDown(point);
    PointerUp(point);
}

void EventSystem::ClickAt(const RectTransform& widget) { Click(widget.CanvasCenter()); }

}  // namespace engine
