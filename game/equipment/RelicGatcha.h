#pragma once
// The normal-relic page of the relic screen: nine relics drawn on the device for rubies, ten or
// a hundred picks at a time, each pick uniform among the relics still below their cap. The draw
// routine and the draw button's steps are shared with the advanced and hextech pages, which
// pass their own rule.
//
// Sections: the page · the shared draw

#include "core/EnumManager.h"

#include "engine/Component.h"
#include "engine/Random.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class RelicItem;

class RelicGatcha : public engine::Component {
public:
    // ---- the page
    void Gatcha();      // ten draws
    void Gatcha10();    // a hundred draws
    void SetResult();   // rows refreshed, stats recomputed
    // Draws ten and keeps them only in numberCounts: no popup, no write-back, no save. No control
    // is bound to it, as it would spend rubies for nothing the player sees.
    void SetNum();
    void CloseButton();

    std::map<int, int> numberCounts;   // relic -> copies, the working copy of nomalRelicCounts
    engine::RandomSource random;       // seeded once from the world's source when the page is made
    int price = 300;
    std::vector<RelicItem*> RelicItems;
    engine::GameObject* RelicPanel = nullptr;
    engine::Text* Gatcha1Price = nullptr;
    engine::Text* Gatcha10Price = nullptr;

    // ---- the shared draw
    using Tally = std::vector<std::pair<int, int>>;   // relic -> copies drawn, in order of first draw

    // `count` picks among the relics whose count is below `cap(relic)`, each charging `price`
    // rubies; a relic reaching its cap leaves the candidates. Stops early when none is left
    // (only the picks made are charged), toasting `emptyMessage` when not one could be made.
    static Tally GenerateRandomNumbers(std::map<int, int>& numberCounts, const std::function<int(int)>& cap, int count,
                                       int price, engine::RandomSource& random, const std::string& emptyMessage);

    struct DrawRule {
        const char* menuKey;
        int price;
        std::function<int(int)> cap;
        const char* emptyMessage;
        EnumManager::RewardItem rewardKind;
        int repeatMission;              // < 0: none
        EnumManager::Gems refresh;
        std::string tag;                // of the reward popup's forced save
        const char* guideKey;           // null: none
    };
    // The draw button: lock, price and candidate checks, the draw, the reward list, the mission,
    // `writeBack` (counts into the record), the currency refresh, the popup, `setResult` and the
    // guide count. False when refused.
    static bool Draw(const DrawRule& rule, int n, std::map<int, int>& numberCounts, engine::RandomSource& random,
                     const std::function<void()>& writeBack, const std::function<void()>& setResult);
    // The working counts into the record's list (relics outside it are left out).
    static void WriteBack(const std::map<int, int>& numberCounts, std::vector<int>& counts);

    static constexpr const char* kNoRuby = "루비가 부족합니다.";

    void Awake() override;
    void OnEnable() override;

private:
    DrawRule Rule(int n) const;
    void DrawN(int n);
    bool shown_ = false;
};
