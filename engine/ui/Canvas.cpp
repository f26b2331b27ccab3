#include "engine/ui/Canvas.h"

#include "engine/ComponentKind.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentSet.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

namespace engine {

namespace {

// What a component is to the widget walks. Asked of dynamic_cast once per class: a hit test
// visits a few hundred objects, and three kind tests per component were most of its cost.
enum Role : unsigned char { kOther = 0, kGroup = 1, kMask = 2, kGraphic = 4 };

unsigned char RoleOf(const Component& c) {
    struct Slot {
        const std::type_info* type = nullptr;
        unsigned char role = kOther;
    };
    thread_local std::array<Slot, 64> slots;   // a handful of widget classes: collisions are rare
    const std::type_info* type = &typeid(c);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    if (slot.type != type) {
        unsigned char role = kOther;
        if (dynamic_cast<const CanvasGroup*>(&c)) role |= kGroup;
        if (dynamic_cast<const RectMask*>(&c)) role |= kMask;
        if (dynamic_cast<const Graphic*>(&c)) role |= kGraphic;
        slot = {type, role};
    }
    return slot.role;
}

// What an object's own groups and masks decide for it and everything below it; returns
// whether the object has a graphic of its own.
bool Narrow(GameObject& o, Rect& clip, float& alpha, bool& raycast) {
    bool graphics = false;
    for (auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        unsigned char role = RoleOf(*c);
        if (role & kGroup) {
            auto* g = static_cast<CanvasGroup*>(c.get());
            alpha *= g->alpha;
            raycast = raycast && g->blocksRaycasts;
        } else if (role & kMask) {
            if (auto* r = FirstOf<RectTransform>(o)) clip = clip.Intersect(r->CanvasRect());
        }
        graphics = graphics || (role & kGraphic);
    }
    return graphics;
}

void Walk(GameObject& o, Rect clip, float alpha, bool raycast, std::vector<CanvasItem>& out) {
    if (!o.activeInHierarchy()) return;
    if (Narrow(o, clip, alpha, raycast))
        for (auto& c : o.components()) {
            if (!c->alive() || !c->enabled() || !(RoleOf(*c) & kGraphic)) continue;
            auto* g = static_cast<Graphic*>(c.get());
            out.push_back({g, g->rectTransform().CanvasRect(), clip, alpha, raycast});
        }
    for (Transform* child : o.transform().children())
        if (child->gameObject().alive()) Walk(child->gameObject(), clip, alpha, raycast, out);
}

// Walk's order backwards (children last to first, then the object's own graphics), so the
// first graphic that takes the point is the topmost one. A subtree whose groups block hits, or
// whose masks leave the point out (a list scrolled past it), is passed over; a graphic's
// rectangle is placed only when everything else lets it hit.
GameObject* TopHit(GameObject& o, Rect clip, bool raycast, Vector2 point) {
    if (!o.activeInHierarchy()) return nullptr;
    float alpha = 1;
    bool graphics = Narrow(o, clip, alpha, raycast);
    if (!raycast || !clip.Contains(point)) return nullptr;
    const auto& children = o.transform().children();
    // Siblings lie far apart in memory: asking for all of them at once lets their cache misses
    // overlap, instead of each waiting behind the walk of the siblings before it.
    for (Transform* child : children) {
        const char* object = reinterpret_cast<const char*>(&child->gameObject());
        __builtin_prefetch(object);
        __builtin_prefetch(object + 64);
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->gameObject().alive())
            if (GameObject* hit = TopHit((*it)->gameObject(), clip, raycast, point)) return hit;
    if (!graphics) return nullptr;
    const auto& list = o.components();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Component* c = it->get();
        if (!c->alive() || !c->enabled() || !(RoleOf(*c) & kGraphic)) continue;
        auto* g = static_cast<Graphic*>(c);
        if (g->raycastTarget && g->rectTransform().CanvasRect().Contains(point)) return &g->gameObject();
    }
    return nullptr;
}

}  // namespace

RectTransform& Canvas::rectTransform() {
    if (auto* r = gameObject().GetComponent<RectTransform>()) return *r;
    auto& r = gameObject().AddComponent<RectTransform>();
    r.Stretch();
    return r;
}

void Canvas::Awake() { rectTransform(); }
void Canvas::OnEnable() { ComponentSet<Canvas>::Of(gameObject().world()).Add(this); }
void Canvas::OnDisable() { ComponentSet<Canvas>::Of(gameObject().world()).Remove(this); }

std::vector<Canvas*> Canvas::InOrder(World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : ComponentSet<Canvas>::Of(world).Live()) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject* p = c->gameObject().parent();
        bool nested = p && p->GetComponentInParent<Canvas>();
        if (!nested) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

GameObject* Canvas::HitAt(World& world, Vector2 point) {
    const std::vector<Canvas*> canvases = InOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = TopHit((*it)->gameObject(), RectTransform::CanvasBounds(), true, point)) return hit;
    return nullptr;
}

std::vector<CanvasItem> Canvas::Gather(World& world) {
    std::vector<CanvasItem> items;
    for (Canvas* c : InOrder(world)) Walk(c->gameObject(), RectTransform::CanvasBounds(), 1, true, items);
    return items;
}

}  // namespace engine
