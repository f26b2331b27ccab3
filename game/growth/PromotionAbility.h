#pragma once
// The six promotion-stat rows of growth tab 2 (attack, hit points, basic damage, skill damage,
// normal-monster damage, boss damage), bought one level at a time with dragon extract up to the
// common cap of the player's promotion circle. The circle and its cap are read when a row is
// made: clearing the trial reloads the battle scene, and the rows come back with the new cap.
// One behaviour; what differs by stat is the member table (Members()).

#include "core/HoldToRepeat.h"
#include "growth/PromotionStat.h"

#include "engine/Component.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PromotionAbility final : public engine::Component {
public:
    struct Member {
        const char* panel;            // the class name, also the row widget's name
        const char* key;              // the promotion-stat sheet's statType
        int PromotionStat::*level;
    };
    static const std::array<Member, 6>& Members();
    static const Member* FindMember(std::string_view panel);

    explicit PromotionAbility(const Member& member);

    // The next level's price: price + level x (price / 10), the division truncating.
    int GetPrice() const;
    // The value at a level: (startValue + growthValueRate x L) x promotionRate^L, three decimals
    // below 10000, Korean units from there.
    std::string GetValue(int level) const;
    void SetAbilityInfo();
    void UpgradeButton();                   // one level, or the toast that says why not
    HoldToRepeat::Result UpgradeCor();      // one level of a running hold; a refusal ends it

    std::string abilityName;
    float startValue = 0;
    float growthValueRate = 0;
    int price = 0;
    int promotionLevel = 0;                 // the circle, and its cap, when the row was made
    int maxLevel = 0;
    int level = 0;                          // at the last refresh

    engine::Text* AbilityNameText = nullptr;
    engine::Text* CurrentLevelText = nullptr;
    engine::Text* CurrentValueText = nullptr;
    engine::Text* NextValueText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Image* ReinforceButtonImage = nullptr;
    engine::GameObject* UpgradeEffectTransform = nullptr;
    engine::Text* AbilityNameInfoText = nullptr;
    engine::Text* CurrentValueInfoText = nullptr;

    static constexpr const char* kMaxLevel = "최대 레벨입니다.";
    static constexpr const char* kShortExtract = "드래곤의 정수가 부족합니다.";

    void OnEnable() override;
    void OnDisable() override;

private:
    int StoredLevel() const;
    bool Buy();                             // false: refused, with its toast
    const Member& member_;
    float promotionRate_ = 1;
};
