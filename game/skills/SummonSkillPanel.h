#pragma once
// The six-step track over the summon level (its own level, transcendSummonLevel, changes no
// other rule). It refreshes whenever it is shown, from the live summon level; after the sixth
// step it shows MAX and takes no more level-ups.

#include "engine/Component.h"

#include <array>

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class SummonSkillPanel : public engine::Component {
public:
    void UpdateUI();
    void LevelUp();

    static constexpr std::array<int, 6> exps{25, 80, 150, 800, 2000, 4000};
    int level = 0;   // as of the last refresh
    int exp = 0;

    engine::Text* TitleText = nullptr;
    engine::Slider* ExpSlider = nullptr;
    engine::Image* ButtonImage = nullptr;

    void OnEnable() override;

private:
    // The track's exp at the live summon level for track level `at`.
    static int ExpAt(int at);
};
