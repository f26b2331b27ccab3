#pragma once
// Drawing a row of five preset tabs: the tab in use on its sprite with white text, the others off
// with the row's own text colour. The level-stat, random-ability and combined-preset screens share it.

#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstddef>

template <std::size_t N>
void DrawPresetTabs(const std::array<engine::Image*, N>& images, const std::array<engine::Text*, N>& texts, int current,
                    engine::Color off, const char* onSprite = "UI/Tab/On2", const char* offSprite = "UI/Tab/Off2") {
    for (std::size_t i = 0; i < N; ++i) {
        const bool on = static_cast<int>(i) == current;
        if (images[i]) images[i]->SetSprite(on ? onSprite : offSprite);
        if (texts[i]) texts[i]->color = on ? engine::Color::white() : off;
    }
}
