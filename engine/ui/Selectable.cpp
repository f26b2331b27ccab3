/*
 * Decides whether a widget can be operated and which tint shows it. One non-interactable
 * CanvasGroup on the object or an ancestor is enough to block it, unless that group component is
 * disabled.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->alive() && g->enabled() && !g->interactable)
                return false;
    return true;
}

Color Selectable::Tint() const {
    // Tested before pressed_, so a blocked widget looks disabled even while held.
    if (!IsInteractable()) return {0.784f, 0.784f, 0.784f, 0.5f};
    if (pressed_) return {0.784f, 0.784f, 0.784f, 1};
    return Color::white();
}

}  // namespace engine
