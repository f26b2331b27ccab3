#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentSet.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace engine {

namespace {

void Walk(GameObject& o, Rect clip, float alpha, bool raycast, std::vector<CanvasItem>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            alpha *= g->alpha;
            raycast = raycast && g->blocksRaycasts;
        } else if (dynamic_cast<RectMask*>(c.get())) {
            if (auto* r = o.GetComponent<RectTransform>()) clip = clip.Intersect(r->CanvasRect());
        }
    }
    for (auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            out.push_back({g, g->rectTransform().CanvasRect(), clip, alpha, raycast});
    }
    for (Transform* child : o.transform().children())
        if (child->gameObject().alive()) Walk(child->gameObject(), clip, alpha, raycast, out);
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

std::vector<CanvasItem> Canvas::Gather(World& world) {
    std::vector<CanvasItem> items;
    for (Canvas* c : InOrder(world)) Walk(c->gameObject(), RectTransform::CanvasBounds(), 1, true, items);
    return items;
}

}  // namespace engine
