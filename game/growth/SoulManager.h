#pragma once
// The soul level of the battle scene: soul orbs add soul experience, and the player spends it on
// soul levels, one level per step. It owns the rules and the soul panel inside the stat summary;
// it sits on an object of its own, so an orb picked up while the summary is closed still counts.

#include "core/Singleton.h"
#include "data/BigValue.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class SoulManager : public Singleton<SoulManager> {
public:
    // (stageIndex / 10 + 50)^3 / 2500, the first division on integers; no side effect.
    static BigValue GetStageExp(int stageIndex);
    // The soul experience level `level` needs: (level + 50)^3.
    static BigValue CalculateNowExp(int level);

    // One orb picked up at that stage (x hotTime in hot time); nothing is saved here.
    void GetExp(int stageIndex);
    // For the red dot: a level-up is available, and the stage index is 500 or more.
    bool CheckUpgrade() const;
    // One soul level when the experience covers its need, else nothing (and nothing shown).
    void LevelUp();
    // The hold on the level-up button: LevelUp 0.5 s after the press, then every 0.05 s (game
    // time), until the release.
    void PointerDown();
    void PointerUp();
    // Whether the repeat of the last press has run: a tap released before it takes one step.
    bool repeatStarted() const { return repeatStarted_; }
    void UpdateUI();

    // The panel's texts for a level: "Lv. L" and the five soul bonuses.
    static std::string AbilityText(int level);

    // The panel (any may be absent).
    engine::Slider* ExpSlider = nullptr;
    engine::Text* ExpText = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Image* LevelUpButtonImage = nullptr;
    engine::Text* NowAbilityText = nullptr;
    engine::Text* NextAbilityText = nullptr;
    engine::GameObject* UpgradeEffectTransform = nullptr;

    void Start() override;   // the panel's first refresh

private:
    static bool CanLevelUp();
    bool repeatStarted_ = false;
};
