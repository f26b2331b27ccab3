#pragma once
// One row of the monster collection: a monster kind's figure, level, progress toward the next
// step and the bonus it gives, with the collect, ruby-collect and jump buttons.
//
// Sections: the row · derived values

#include "core/sheets/StatSheets.h"

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class MonsterCollectItem : public engine::Component {
public:
    // ---- the row
    void FirstSetting(int kind);
    void SetCollectionInfo();
    void SelectItem();
    void SelectEvent(int selected);
    void OnClickCollect();
    void LevelUp();
    void OpenRubyCollectPanel();
    void FastMove();
    void PlayEffect();
    // Writes the level and a count over a maximum. Nothing calls it.
    void SetInfo(int level, int count, int maxCount);

    int index = 0;          // the monster kind
    int level = 0;
    int nowExp = 0;         // progress at the last refresh
    int exp = 0;            // the step's need at the last refresh
    bool isSelect = false;
    engine::Text* LevelText = nullptr;
    engine::Text* ExpText = nullptr;
    engine::Text* AbilityText = nullptr;
    engine::Text* NextAbilityText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Slider* ExpSlider = nullptr;
    engine::GameObject* SelectPanel = nullptr;
    engine::GameObject* CollectButton = nullptr;
    engine::GameObject* RubyCollectButton = nullptr;
    engine::GameObject* LevelUpEffect = nullptr;
    engine::GameObject* LockPanel = nullptr;
    engine::GameObject* LockFastMoveButton = nullptr;
    engine::GameObject* Notice = nullptr;
    engine::Image* CollectButtonImage = nullptr;
    engine::Image* RubyCollectButtonImage = nullptr;
    std::vector<engine::GameObject*> MonsterFigureObjects;   // one per kind; the row's own is shown
    engine::Image* MonsterGraphic = nullptr;

    // ---- derived values (pure)
    static int GetMonsterIndex(int stage);   // (stage div 10) mod 30
    // The highest stage n = (currentStage div 10) x 10, n - 10, ... >= 0 whose kind is the
    // target's; -1 when none.
    static int GetLastStageWithMonsterBefore(int currentStage, int targetMonsterIndex);

    struct State {
        int level = 0;
        long long progress = 0;    // experience past the steps taken
        int need = 0;              // the next step's experience; 0 at the top
        float factor = 1;          // product of the steps' factors taken (single precision)
        bool top = false;          // no step left
        bool ready() const { return !top && progress >= need; }
    };
    static State StateOf(int experience, int level, const std::vector<CollectionInfoObj>& steps);

    void OnEnable() override;
    void OnDisable() override;

private:
    void EndEffect();
};
