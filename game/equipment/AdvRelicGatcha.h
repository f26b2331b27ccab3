#pragma once
// The advanced-relic page (and, through its member table, the hextech page): relics drawn for
// rubies whose spare copies raise their levels, gated every hundred levels until the kind's
// tier rises, which needs the levels of all its relics to add up exactly to the tier's target.
//
// Sections: the page · the header · the tier-up

#include "equipment/RelicGatcha.h"

#include "engine/Component.h"
#include "engine/Random.h"

#include <map>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class AdvRelicItem;
class RelicKind;
class Tab;

class AdvRelicGatcha : public engine::Component {
public:
    AdvRelicGatcha();
    explicit AdvRelicGatcha(const RelicKind& kind);

    // ---- the page
    void Gatcha();      // ten draws
    void Gatcha10();    // a hundred draws
    void SetResult();   // rows refreshed, stats recomputed
    void UpgradeEffect();
    RelicGatcha::Tally GenerateRandomNumbers(int count);

    // ---- the header (also the handler of SetAdvRelic)
    void SetRelicCount();

    // ---- the tier-up button
    void AdvReinforce();

    const RelicKind& kind() const { return kind_; }

    std::map<int, int> numberCounts;   // relic -> spare copies, refreshed with the header
    engine::RandomSource random;
    int price;
    int exp = 0;                       // the sum of the kind's levels at the last header refresh
    int RelicReinforceInfo = 0;        // the current tier's target
    std::vector<AdvRelicItem*> RelicItems;
    engine::Text* AdvRelicTitleText = nullptr;
    engine::Slider* AdvRelicSlider = nullptr;
    engine::Text* MaxAdvRelicLevelText = nullptr;
    std::vector<engine::GameObject*> ToggleObjs;   // one per tier row
    engine::Image* AdvReinforceButtonImage = nullptr;
    engine::Text* Gatcha1Price = nullptr;
    engine::Text* Gatcha10Price = nullptr;
    engine::Animator* ResetAni = nullptr;
    engine::GameObject* Effect = nullptr;
    Tab* HextechTab = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawN(int n);
    const RelicKind& kind_;
    bool shown_ = false;
};
