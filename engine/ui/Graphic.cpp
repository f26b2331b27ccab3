/*
 * Finds the object's RectTransform, or adds a default one when it has none.
 */
#include "engine/ui/Graphic.h"

#include "engine/ComponentKind.h"
#include "engine/GameObject.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
    if (auto* r = FirstOf<RectTransform>(gameObject())) return *r;
    return gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
