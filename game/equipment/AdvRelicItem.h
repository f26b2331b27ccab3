#pragma once
// One advanced (or, through the member table, hextech) relic row: level, value now and next,
// the reinforce button (tap for one level, hold to repeat) and the decompose button.

#include "engine/Component.h"

#include "equipment/RelicKind.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class AdvRelicGatcha;

class AdvRelicItem : public engine::Component {
public:
    AdvRelicItem();
    explicit AdvRelicItem(const RelicKind& kind);

    void SetRelicData(int index);
    void SetRelicInfo();
    // One level-up; false when the repeat should stop (the cap, too few copies).
    bool ReinforceRelic();
    void DecomposeRelic();

    // The shown value of a level at a tier: q^T x (rate x L) x 100, rounded to 2 decimals.
    static double ShownValue(float q, int tier, float rate, int level);

    int _index = 0;
    RelicKind::Row data;
    AdvRelicGatcha* owner = nullptr;
    engine::Image* RelicImage = nullptr;
    engine::GameObject* NextArrowObject = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* AbilityText = nullptr;
    engine::Text* NextAbilityText = nullptr;
    engine::Text* RelicCountText = nullptr;
    engine::Image* ReinforceButtonImage = nullptr;
    engine::Image* DecomposeButtonImage = nullptr;

private:
    std::string ValueText(double v, bool units) const;
    const RelicKind& kind_;
};
