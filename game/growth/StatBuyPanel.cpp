/*
 * Runs the refresh and the purchase shared by the stat panels, leaving prices, currency and level
 * storage to the virtual methods. SetAbilityInfo and Buy both ask CheckEnableReinforce for an
 * offer, so the price on show and the price paid follow one rule. Buy does the whole purchase and
 * reports an Outcome, which UpgradeButton turns into a toast and UpgradeCor into going on with or
 * ending the hold.
 */
#include "growth/StatBuyPanel.h"

#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void Set(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}
}  // namespace

std::string StatBuyPanel::MaxLevelLabel() const { return "Max Lv. " + std::to_string(maxLevel); }

void StatBuyPanel::OnEnable() {
    EventManager::SelectAbilityRateEvent.Add(this, &StatBuyPanel::SetAbilityInfo);
    EventManager::RefreshGemAllEvent.Add(this, &StatBuyPanel::SetAbilityInfo);
    // Catches up with changes made while the panel was disabled and not listening.
    SetAbilityInfo();
}

void StatBuyPanel::OnDisable() {
    EventManager::SelectAbilityRateEvent.Remove(this, &StatBuyPanel::SetAbilityInfo);
    EventManager::RefreshGemAllEvent.Remove(this, &StatBuyPanel::SetAbilityInfo);
}

void StatBuyPanel::SetAbilityInfo() {
    RefreshLock();
    Set(AbilityNameText, abilityName);
    level = RecordLevel();
    Set(CurrentLevelText, "Lv." + std::to_string(level));
    Set(MaxLevelText, MaxLevelLabel());
    Offer offer = CheckEnableReinforce(level, Rate());
    Set(CurrentValueText, ValueText(level));
    if (offer.possible) {
        if (NextImageObject) NextImageObject->SetActive(true);
        Set(PriceText, DataController::FormatNumberTwo(offer.price, true));
        // Uses the count in the offer, not the tab's step: at level 95 of 100 with a step of 10, a
        // clipped offer of 5 previews level 100.
        Set(NextValueText, ValueText(level + offer.count));
        if (ReinforceButtonImage)
            ReinforceButtonImage->SetSprite(Affordable(offer.price) ? "UI/Buttons/Btn_Purple" : "UI/Buttons/Btn_Disable");
    } else {
        if (NextImageObject) NextImageObject->SetActive(false);
        if (ReinforceButtonImage) ReinforceButtonImage->SetSprite("UI/Buttons/Btn_Disable");
        Set(PriceText, "MAX");
        Set(NextValueText, "");
    }
    Set(AbilityNameInfoText, abilityName);
    Set(AbilityValueInfoText, ValueText(level));
}

StatBuyPanel::Outcome StatBuyPanel::Buy() {
    // Reads the stored level again instead of the cached field, which is only as fresh as the last
    // refresh.
    Offer offer = CheckEnableReinforce(RecordLevel(), Rate());
    if (!offer.possible || Blocked()) return Outcome::NotPossible;
    if (!Affordable(offer.price)) return Outcome::Short;

    Pay(offer.price);
    // In the other order, listeners to the currency event still read the old level; the
    // SetAbilityInfo call below then brings this panel up to date.
    if (LevelBeforeGoldEvent()) {
        // Whatever refreshes on the event sees the new level (the panels locked behind a crit rate).
        AddLevels(offer.count);
        EventManager::Instance().RefreshGem(Currency());
    } else {
        EventManager::Instance().RefreshGem(Currency());
        AddLevels(offer.count);
    }
    // The totals have to be recomputed before SetMaxHp, so that the hit points follow the levels
    // just bought.
    if (DataController* data = DataController::Instance()) data->SetAbility();
    if (RaisesMaxHp())
        if (CharacterHp* hp = CharacterHp::Instance()) hp->SetMaxHp();
    SetAbilityInfo();
    if (auto* pools = ObjectPoolManager::Instance(); pools && UpgradeEffectTransform) {
        auto pos = UpgradeEffectTransform->transform().position();
        pools->Spawn("UpgradeEffect", UpgradeEffectTransform, pos, {});
    }
    ReportGuide();
    if (std::string tag = SaveTag(); !tag.empty())
        if (TimeManager* clock = TimeManager::Instance()) clock->Save(tag, false);
    return Outcome::Bought;
}

void StatBuyPanel::ToastShort() const {
    if (auto* toasts = NotificationManager::Instance()) toasts->SetNoti(ShortToast());
}

void StatBuyPanel::UpgradeButton() {
    if (Buy() == Outcome::Short) ToastShort();
}

HoldToRepeat::Result StatBuyPanel::UpgradeCor() {
    switch (Buy()) {
    case Outcome::Bought: return HoldToRepeat::Go;
    case Outcome::Short:
        if (ToastInHold()) ToastShort();
        return HoldEndsWhenShort() ? HoldToRepeat::End : HoldToRepeat::Go;
    // A locked panel or one at its maximum ends the hold without a toast, whatever the two hold
    // settings say.
    case Outcome::NotPossible: break;
    }
    return HoldToRepeat::End;
}
