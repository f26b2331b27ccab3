#pragma once
// Settings for a whole subtree of widgets: an alpha multiplied into everything below, whether
// the widgets below take input, and whether they catch the pointer at all (a fading cover turns
// blocksRaycasts on to swallow every press under it).

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
