#pragma once
// The promotion-circle panel of growth tab 2: the circle, the player's level sum against the
// circle's, the trial boss and its hit points, this circle's bonus and the next one's, and the
// button to the trial. A circle past the sheet reads as its last row.

#include "core/sheets/DungeonSheets.h"

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PromotionInfo : public engine::Component {
public:
    // The sheet row of circle `promotionLevel`, clamped to the sheet; none for an empty sheet.
    static const PromotionInfoObj* Circle(int promotionLevel);

    void SetPromotionInfo();
    int SumLevel() const;              // the six promotion levels together
    // To the trial map while a next circle exists; the level sum is no condition.
    void OnClickPromotionButton();

    engine::Text* InfoText = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Image* LevelImage = nullptr;
    engine::Text* MonsterHpText = nullptr;
    engine::Text* PrevAbilityText = nullptr;
    engine::Text* NextAbilityText = nullptr;
    engine::Image* ButtonImage = nullptr;
    std::vector<engine::GameObject*> MonsterObjects;   // one per boss, 30 by the layout

    void OnEnable() override;
    void OnDisable() override;

private:
    static bool HasNextCircle(int promotionLevel);
};
