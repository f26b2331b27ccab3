#include "growth/GoldStatPanel.h"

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

int GoldStatPanel::RecordLevel() const { return DataController::playerData().*levelField_; }

std::string GoldStatPanel::MaxLevelLabel() const { return "Max Lv. " + std::to_string(maxLevel); }

void GoldStatPanel::OnEnable() {
    EventManager::SelectAbilityRateEvent.Add(this, &GoldStatPanel::SetAbilityInfo);
    EventManager::RefreshGemAllEvent.Add(this, &GoldStatPanel::SetAbilityInfo);
    SetAbilityInfo();
}

void GoldStatPanel::OnDisable() {
    EventManager::SelectAbilityRateEvent.Remove(this, &GoldStatPanel::SetAbilityInfo);
    EventManager::RefreshGemAllEvent.Remove(this, &GoldStatPanel::SetAbilityInfo);
}

void GoldStatPanel::SetAbilityInfo() {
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
        Set(NextValueText, ValueText(level + offer.count));
        bool affordable = BigValue(offer.price) <= DataController::playerData().gemData.gold;
        if (ReinforceButtonImage)
            ReinforceButtonImage->SetSprite(affordable ? "UI/Buttons/Btn_Purple" : "UI/Buttons/Btn_Disable");
    } else {
        if (NextImageObject) NextImageObject->SetActive(false);
        if (ReinforceButtonImage) ReinforceButtonImage->SetSprite("UI/Buttons/Btn_Disable");
        Set(PriceText, "MAX");
        Set(NextValueText, "");
    }
    Set(AbilityNameInfoText, abilityName);
    Set(AbilityValueInfoText, ValueText(level));
}

GoldStatPanel::Outcome GoldStatPanel::Buy() {
    PlayerData& record = DataController::playerData();
    Offer offer = CheckEnableReinforce(record.*levelField_, Rate());
    if (!offer.possible || Blocked()) return Outcome::NotPossible;
    BigValue price(offer.price);
    if (price > record.gemData.gold) return Outcome::ShortGold;

    record.gemData.gold -= price;
    if (LevelBeforeGoldEvent()) {
        // The panels locked behind this crit rate refresh on the event and see the new level.
        record.*levelField_ += offer.count;
        EventManager::Instance().RefreshGem(EnumManager::Gems::Gold);
    } else {
        EventManager::Instance().RefreshGem(EnumManager::Gems::Gold);
        record.*levelField_ += offer.count;
    }
    if (DataController* data = DataController::Instance()) data->SetAbility();
    if (RaisesMaxHp())
        if (CharacterHp* hp = CharacterHp::Instance()) hp->SetMaxHp();
    SetAbilityInfo();
    if (auto* pools = ObjectPoolManager::Instance(); pools && UpgradeEffectTransform) {
        auto pos = UpgradeEffectTransform->transform().position();
        pools->Spawn("UpgradeEffect", UpgradeEffectTransform, pos, {});
    }
    ReportGuide();
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("reinforce_gold_" + abilityName, false);
    return Outcome::Bought;
}

void GoldStatPanel::UpgradeButton() {
    if (Buy() == Outcome::ShortGold)
        if (auto* toasts = NotificationManager::Instance()) toasts->SetNoti(kShortGold);
}

HoldToRepeat::Result GoldStatPanel::UpgradeCor() {
    switch (Buy()) {
    case Outcome::Bought: return HoldToRepeat::Go;
    case Outcome::ShortGold:
        if (ToastInHold())
            if (auto* toasts = NotificationManager::Instance()) toasts->SetNoti(kShortGold);
        return HoldToRepeat::End;
    case Outcome::NotPossible: break;
    }
    return HoldToRepeat::End;
}
