#pragma once
// The damage numbers of the battle: for every hit of a damage batch, one after the other at the
// caller's interval, a hit effect at the struck monster, a floating number in the style of the
// player's critical tier and a hit sound. Also the character's own damage numbers and, on the
// ranked world boss, the per-skill damage table of the combat-analysis panel. Nothing is shown
// while the power-saving screen is on.
//
// Sections: number sequences · character numbers · combat analysis · scene fields

#include "core/Singleton.h"
#include "data/BigValue.h"

#include "engine/Math.h"
#include "engine/Routine.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Transform;
}  // namespace engine

class CombatAnalysisItem;

class CombatTextManager : public Singleton<CombatTextManager> {
public:
    // ---- number sequences ----
    void DamageText(engine::Vector3 position, engine::Transform* effectPosition, std::vector<BigValue> texts, float time,
                    std::vector<int> criticalIndex, int soundNum, int skillIndex, float randPos, bool isNomalSkill);
    // The same with the effects at a fixed point (a caller that has no hit-point transform).
    void DamageText(engine::Vector3 position, engine::Vector3 effectPoint, std::vector<BigValue> texts, float time,
                    std::vector<int> criticalIndex, int soundNum, int skillIndex, float randPos, bool isNomalSkill);
    void StopCor();
    // The number template for the player's critical-rate stat levels and staff.
    static const std::string& NumberKey();
    // The hit-effect template of a hit, and whether it is turned by a random angle.
    static const std::string& EffectKey(bool isNomalSkill, int skillIndex, int criticalTier, bool& rotated);

    // ---- character numbers ----
    void CharacterDamageText(engine::Vector3 position, const BigValue& damage);

    // ---- combat analysis ----
    void AddDamage(int skillIndex, const BigValue& damage);
    void SetCombatAnalysisUI();
    void ResetCombatDamage();
    void OnClickCombatAnalysis();

    // ---- scene fields ----
    const std::string damageText = "DamageText", damageText1 = "DamageText1", damageText2 = "DamageText2",
                      damageText3 = "DamageText3", damageText4 = "DamageText4",
                      characterDamageText = "CharacterDamageText";
    float count = 0;
    std::map<int, BigValue> CombatDamages;
    BigValue totalDamage;
    std::vector<CombatAnalysisItem*> CombatAnalysisItems;
    engine::GameObject* CombatAnalysisPanel = nullptr;
    engine::Animator* Ani = nullptr;
    engine::Image* OpenButtonImage = nullptr;
    std::string OpenSprite = "UI/CombatAnalysis/open", CloseSprite = "UI/CombatAnalysis/close";
    bool isAnalysisOpen = false;
    int runningSequences() const { return running_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin(engine::Vector3 position, engine::Transform* effectPosition, engine::Vector3 effectPoint,
               std::vector<BigValue> texts, float time, std::vector<int> criticalIndex, int soundNum, int skillIndex,
               float randPos, bool isNomalSkill);
    engine::Routine Sequence(engine::Vector3 position, engine::Transform* effectPosition, engine::Vector3 effectPoint,
                             std::vector<BigValue> texts,
                             float time, std::vector<int> criticalIndex, int soundNum, int skillIndex, float randPos,
                             bool isNomalSkill);

    int running_ = 0;
};
