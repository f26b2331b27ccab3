/*
 * Sells promotion stat levels for dragon extract and draws the row that offers them. The
 * constructor reads the cap and the sheet values once; the level itself stays in the player record
 * and is read afresh for each price and purchase, so the field `level` is only a copy for drawing.
 * A tap and a held button both go through Buy, which checks the cap and the extract before it
 * charges anything. A successful purchase raises the level-up event, and that brings each enabled
 * row back through SetAbilityInfo.
 */
#include "growth/PromotionAbility.h"

#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "growth/MemberTable.h"
#include "growth/PromotionInfo.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

namespace {
void Set(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}
void Toast(const char* text) {
    if (auto* toasts = NotificationManager::Instance()) toasts->SetNoti(text);
}
}  // namespace

const std::array<PromotionAbility::Member, 6>& PromotionAbility::Members() {
    using P = PromotionStat;
    // The member pointer is what lets one class serve every stat: StoredLevel and Buy reach the
    // right field of the record through it. The table is static because each row keeps a reference
    // to its entry for its whole life.
    static const std::array<Member, 6> kMembers{{
        {"AtkPromotion", "atk", &P::attackLevel},
        {"HpPromotion", "hp", &P::hpLevel},
        {"NomalDmgPromotion", "basicDmg", &P::basicDmgLevel},
        {"SkillDmgPromotion", "skillDmg", &P::skillDmgLevel},
        {"ExtraDmgPromotion", "extraDmg", &P::extraDmgLevel},
        {"BossMonsterDmgPromotion", "bossDmg", &P::bossDmgLevel},
    }};
    return kMembers;
}

const PromotionAbility::Member* PromotionAbility::FindMember(std::string_view panel) { return FindMemberByPanel(Members(), panel); }

PromotionAbility::PromotionAbility(const Member& member) : member_(member) {
    promotionLevel = DataController::playerData().promotionLevel;
    // With an empty circle sheet maxLevel stays 0, and Buy then refuses at level 0 already.
    if (const PromotionInfoObj* circle = PromotionInfo::Circle(promotionLevel)) maxLevel = circle->maxLevel;
    DataController* data = DataController::Instance();
    if (!data) return;
    // Without this entry the rate stays 1, so the power in GetValue has no effect and values grow
    // by a fixed step.
    if (auto rate = data->StartStatInfoObjs.find("promotionRate"); rate != data->StartStatInfoObjs.end())
        promotionRate_ = rate->second.startValue;
    auto row = data->PromotionStatInfoObjs.find(member.key);
    if (row == data->PromotionStatInfoObjs.end()) {
        // Without its row the panel sells nothing.
        engine::Debug::LogError(std::string("PromotionAbility: no promotion-stat sheet row \"") + member.key + "\"");
        abilityName = member.key;
        maxLevel = 0;
        return;
    }
    abilityName = row->second.statName;
    startValue = static_cast<float>(row->second.startValue);
    growthValueRate = row->second.growthValueRate;
    price = row->second.price;
}

int PromotionAbility::StoredLevel() const { return DataController::playerData().PromotionStat.*member_.level; }

int PromotionAbility::GetPrice() const {
    // Kept inside an int, so a corrupted level cannot wrap it negative.
    const long long p = price + static_cast<long long>(StoredLevel()) * (price / 10);
    return static_cast<int>(std::clamp<long long>(p, 0, std::numeric_limits<int>::max()));
}

std::string PromotionAbility::GetValue(int at) const {
    const float a = startValue + growthValueRate * static_cast<float>(at);
    // With startValue 1, growthValueRate 0.5 and a rate of 1.1, level 2 gives a = 2 and 2 x 1.21 =
    // 2.42.
    const BigValue value = BigValue(static_cast<double>(a)) * BigValue::Pow(BigValue(static_cast<double>(promotionRate_)), at);
    return DataController::AbilityFormat(value, 3);
}

void PromotionAbility::OnEnable() {
    // Each row listens for purchases made in the others, because they all spend the same extract
    // and a button may no longer be affordable. The direct call catches up on changes made while
    // the row was disabled.
    EventManager::PromotionAbilityLevelupEvent.Add(this, &PromotionAbility::SetAbilityInfo);
    SetAbilityInfo();
}

void PromotionAbility::OnDisable() {
    EventManager::PromotionAbilityLevelupEvent.Remove(this, &PromotionAbility::SetAbilityInfo);
}

void PromotionAbility::SetAbilityInfo() {
    Set(AbilityNameText, abilityName);
    level = StoredLevel();
    Set(CurrentLevelText, "Lv." + std::to_string(level) + "/" + std::to_string(maxLevel));
    // A stored level above the cap also reads as MAX.
    if (level >= maxLevel) {
        Set(PriceText, "MAX");
        if (ReinforceButtonImage) ReinforceButtonImage->SetSprite("UI/Buttons/Btn_Disable");
    } else {
        const int next = GetPrice();
        Set(PriceText, DataController::FormatNumberTwo(next, true));
        const bool affordable = DataController::playerData().gemData.dragonExtract >= static_cast<double>(next);
        if (ReinforceButtonImage) ReinforceButtonImage->SetSprite(affordable ? "UI/Buttons/Btn_Purple" : "UI/Buttons/Btn_Disable");
    }
    Set(CurrentValueText, GetValue(level) + "%");
    Set(NextValueText, GetValue(level + 1) + "%");   // at the cap too: the level past it
    Set(AbilityNameInfoText, abilityName);
    // The info line shows the linear part only, without the promotionRate power that
    // CurrentValueText includes.
    const float plain = startValue + growthValueRate * static_cast<float>(level);
    Set(CurrentValueInfoText, DataController::GeneralFormat(plain) + "%");
}

bool PromotionAbility::Buy() {
    PlayerData& record = DataController::playerData();
    if (StoredLevel() >= maxLevel) {
        Toast(kMaxLevel);
        return false;
    }
    // Taken before the level goes up, since GetPrice follows the stored level; reading it later
    // would charge the price of the following level.
    const int cost = GetPrice();
    if (record.gemData.dragonExtract < static_cast<double>(cost)) {
        Toast(kShortExtract);
        return false;
    }
    record.gemData.dragonExtract -= cost;
    record.dragonExtractTimePackData.progress += cost;
    EventManager::Instance().RefreshGem(EnumManager::Gems::DragonExtract);
    // Must precede SetAbility and the event, so that the recomputed abilities and the redrawn rows
    // see the new level.
    record.PromotionStat.*member_.level += 1;
    if (DataController* data = DataController::Instance()) data->SetAbility();
    EventManager::Instance().PromotionAbilityLevelup();
    // The event reaches this row only while it is subscribed; this call redraws it in the other
    // case too.
    SetAbilityInfo();
    if (auto* pools = ObjectPoolManager::Instance(); pools && UpgradeEffectTransform)
        pools->Spawn("UpgradeEffect", UpgradeEffectTransform, UpgradeEffectTransform->transform().position(), {});
    if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("promotion_up", 1);
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("promotion_up_" + abilityName, false);
    return true;
}

void PromotionAbility::UpgradeButton() { Buy(); }

// Ending on a refusal keeps a held button from repeating the toast.
HoldToRepeat::Result PromotionAbility::UpgradeCor() { return Buy() ? HoldToRepeat::Go : HoldToRepeat::End; }
