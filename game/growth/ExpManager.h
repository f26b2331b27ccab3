#pragma once
// Experience and the character level: the one listener of the experience event for the whole
// battle scene. It applies the experience multiplier, raises the level as often as the
// experience allows, and writes the experience bar and the level on the main screen. It lives
// on its own object, so experience gained while the bar is hidden (a full-screen menu open) is
// applied all the same; the bar only shows it.

#include "core/Singleton.h"
#include "data/BigValue.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class ExpManager : public Singleton<ExpManager> {
public:
    // Adds `getExp` x expRatio, levels up while the experience covers the need, refreshes.
    void SetExpInfo(double getExp);
    // The experience level `level` needs: level^1.8f x 100 + startExp.
    BigValue CalculateNowExp(int level) const;

    float startExp = 300;

    // Scene objects (any may be absent).
    engine::Slider* ExpSlider = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* ExpText = nullptr;

    void OnEnable() override;
    void Start() override;      // SetExpInfo(0): refresh and any pending level-ups
    void OnDisable() override;

private:
    void Refresh();
};
