#pragma once
// One normal-relic row: its name with the copies owned, what one copy gives and what the owned
// copies give now.

#include "core/sheets/CollectibleSheets.h"

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class RelicItem : public engine::Component {
public:
    void SetRelicData(int index);
    void SetRelicInfo();

    // The shown value of `copies` of a relic: linear for relics 2 and 8, else x1.2 for every
    // full hundred; rounded to 2 decimals, halves to even.
    static double ShownValue(int index, float growthValueRate, int copies);

    int _index = 0;
    NomalRelicInfoObj data;
    engine::Text* TitleText = nullptr;
    engine::Text* AbilityText = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Image* RelicImage = nullptr;
};
