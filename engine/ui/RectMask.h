#pragma once
// Clips drawing and pointer hits of everything below to this object's rectangle
// (a scroll view's viewport).

#include "engine/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
