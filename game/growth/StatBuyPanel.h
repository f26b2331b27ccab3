#pragma once
// What every stat panel with a buy step shares (the gold stats, the advanced gold stats and the
// level stats): the views, the refresh, the purchase on a press and the steps of a hold. A kind
// of panel supplies its price rule, its value text, where its level lives, what it pays with and
// the few steps where it differs.
//
// A panel buys on pointer-down (the hold-to-repeat component beside it calls UpgradeButton and
// then UpgradeCor every 0.05 s after 0.5 s); the click after a release buys nothing.

#include "core/EnumManager.h"
#include "core/HoldToRepeat.h"

#include "engine/Component.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class StatBuyPanel : public engine::Component {
public:
    struct Offer {
        bool possible = false;
        int count = 0;       // levels the purchase buys
        double price = 0;    // their total price
    };
    // Whether a purchase of `reinforceCount` levels from `level` is possible, how many levels it
    // buys (clipped at the maximum) and what they cost. Changes nothing.
    virtual Offer CheckEnableReinforce(int level, int reinforceCount) const = 0;

    void SetAbilityInfo();
    void UpgradeButton();                  // one purchase of the tab's step
    HoldToRepeat::Result UpgradeCor();     // one purchase of a running hold; End stops the hold

    // The value shown for a level.
    virtual std::string ValueText(int level) const = 0;
    virtual int RecordLevel() const = 0;   // the level as stored now
    virtual int Rate() const = 0;          // the tab's buy step

    std::string abilityName;
    int maxLevel = 0;
    int level = 0;                         // the stored level at the last refresh

    // Views, set by the screen's layout.
    engine::Text* AbilityNameText = nullptr;
    engine::Text* CurrentLevelText = nullptr;
    engine::Text* MaxLevelText = nullptr;
    engine::Text* CurrentValueText = nullptr;
    engine::Text* NextValueText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::GameObject* NextImageObject = nullptr;
    engine::Image* ReinforceButtonImage = nullptr;
    engine::GameObject* UpgradeEffectTransform = nullptr;
    engine::Text* AbilityNameInfoText = nullptr;
    engine::Text* AbilityValueInfoText = nullptr;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // ---- the currency
    virtual bool Affordable(double price) const = 0;
    virtual void Pay(double price) = 0;
    virtual void AddLevels(int count) = 0;
    virtual EnumManager::Gems Currency() const = 0;
    virtual const char* ShortToast() const = 0;
    // The save tag of a purchase; empty: the purchase waits for the next save of any cause.
    virtual std::string SaveTag() const = 0;

    // ---- where kinds differ
    virtual void RefreshLock() {}
    virtual std::string MaxLevelLabel() const;
    // A purchase refused before the price is looked at (the tier's lock), silently.
    virtual bool Blocked() const { return false; }
    virtual bool LevelBeforeGoldEvent() const { return false; }
    // What a running hold does when the currency is short: toast or not, end or go on.
    virtual bool ToastInHold() const { return true; }
    virtual bool HoldEndsWhenShort() const { return true; }
    virtual bool RaisesMaxHp() const { return false; }
    virtual void ReportGuide() const {}

private:
    enum class Outcome { Bought, NotPossible, Short };
    Outcome Buy();
    void ToastShort() const;
};
