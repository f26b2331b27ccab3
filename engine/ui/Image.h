#pragma once
// A rectangle showing a sprite by resource path ("UI/Buttons/Btn_Red"), tinted by its colour,
// cut to its fill amount (cool-downs and bars).

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;                  // empty: a plain coloured rectangle
    float fillAmount = 1;                // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;            // right to left / top to bottom / counter-clockwise

    void SetSprite(std::string path) { sprite = std::move(path); }
    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
};

}  // namespace engine
