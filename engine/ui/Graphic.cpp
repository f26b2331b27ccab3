#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
    if (auto* r = gameObject().GetComponent<RectTransform>()) return *r;
    return gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
