/*
 * Runs the card of one active skill: its lock, level, effect text and price, and the buttons to
 * acquire, reinforce and equip it. SetSkillInfo redraws the card from the sheet row and the
 * player's record. Step makes the changes, for a single press as well as for a held button. A
 * level-up sends an event that enabled cards listen to, so they redraw after the shared soul
 * stones have been spent.
 */
#include "skills/ActiveSkillCard.h"

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "skills/SkillController.h"
#include "skills/SkillGrowth.h"
#include "startup/RewardManager.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"

using G = SkillGrowth;

namespace {

constexpr const char* kPurple = "UI/Buttons/Btn_Purple";
constexpr const char* kGreen = "UI/Buttons/Btn_Green";
constexpr const char* kDisable = "UI/Buttons/Btn_Disable";

const SkillInfoObj* Info(int i) {
    const auto& rows = GameData::skillInfo();
    return i >= 0 && i < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(i)] : nullptr;
}

// Returns the player's live record, so writes through the pointer change the saved state directly.
// An index out of range gives null, here and in Info.
SkillData* Data(int i) {
    auto& skills = DataController::playerData().SkillDatas;
    return i >= 0 && i < static_cast<int>(skills.size()) ? &skills[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

// Shared by the lock panel and the toast of a refused acquire, so both name the same stage.
std::string ActiveSkillCard::LockText(int skill) {
    return "STAGE " + MapController::GetStageLevelInfo(G::UnlockValue(skill)) + " 이상 돌파 시 잠금 해제";
}

void ActiveSkillCard::OnEnable() {
    // The index has to be set first, because all lookups of the card go through it.
    index = static_cast<int>(SkillEnum);
    SetSkillInfo();
    EventManager::UpgradeSkillEvent.Add(this, &ActiveSkillCard::SetSkillInfo);
}

void ActiveSkillCard::OnDisable() { EventManager::UpgradeSkillEvent.Remove(this, &ActiveSkillCard::SetSkillInfo); }

void ActiveSkillCard::CheckLock() {
    const SkillData* data = Data(index);
    if (!G::Unlocked(index)) {
        G::SetText(UnlockText, LockText(index));
        G::SetSprite(EquipButtonImage, kDisable);
        G::Show(UnlockPanel, true);
        return;
    }
    G::Show(UnlockPanel, false);
    // Past the stage lock, the equip button turns green only once the skill is owned.
    G::SetSprite(EquipButtonImage, data && data->isOwn ? kGreen : kDisable);
}

void ActiveSkillCard::SetSkillInfo() {
    // The lock is drawn before the data is checked, so it is up to date even when the row or
    // record is absent.
    CheckLock();
    const SkillInfoObj* info = Info(index);
    const SkillData* data = Data(index);
    if (!info || !data) return;
    const int cap = G::Cap(index);
    const int level = data->level;
    G::SetText(TitleText, info->skillName);
    G::SetSprite(IconImage, "UI/SkillIcon/" + std::to_string(index));
    G::SetText(CurrentLevelText, "Lv. " + std::to_string(level));
    G::SetText(MaxLevelText, "Max Lv." + std::to_string(cap));
    // This text holds just the value at the present level. It serves both a skill not yet owned
    // and one at its cap, where there is no next level to compare with.
    const std::string atCap = G::Format(info->skillInfo2, {G::Rounded(G::Value(info->useValue, info->addValue, level), 2)});
    const int price = G::Price(info->upgradeCost, info->addUpgradeCost, level);
    if (!data->isOwn) {
        G::SetText(ReinforceButtonText, "획득하기");
        G::SetText(InfoText, atCap);
        G::SetText(PriceText, "0");
        // Acquiring costs nothing, so the button colour depends on the stage lock alone.
        G::SetSprite(ReinforceButtonImage, G::Unlocked(index) ? kPurple : kDisable);
        return;
    }
    G::SetText(ReinforceButtonText, "강화하기");
    if (level < cap) {
        G::SetText(InfoText, G::Format(info->skillInfo, {G::Rounded(G::Value(info->useValue, info->addValue, level), 2),
                                                         G::Rounded(G::Value(info->useValue, info->addValue, level + 1), 0),
                                                         "2"}));
        G::SetText(PriceText, std::to_string(price));
        const bool affordable = DataController::playerData().gemData.soulStone >= static_cast<double>(price);
        G::SetSprite(ReinforceButtonImage, affordable ? kPurple : kDisable);
    } else {
        G::SetText(InfoText, atCap);
        // At the cap the price stays visible while the summon grade is below the last one, since a
        // higher grade allows further levels. "MAX" appears once that grade is reached.
        G::SetText(PriceText, DataController::playerData().summonSkillIndex < G::kLastGrade ? std::to_string(price) : "MAX");
        G::SetSprite(ReinforceButtonImage, kDisable);
    }
}

// Does one acquire or one level-up and reports which it was. All refusals come before any change,
// so a refused step costs nothing.
ActiveSkillCard::Outcome ActiveSkillCard::Step() {
    const SkillInfoObj* info = Info(index);
    SkillData* data = Data(index);
    if (!info || !data) return Outcome::Refused;
    PlayerData& pd = DataController::playerData();
    const int cap = G::Cap(index);
    const bool atCap = data->level >= cap;
    // A skill at its cap with fewer than 3 awakenings is sent to awakening first. With 3 or more,
    // the later cap check names the summon grade or the final maximum instead.
    if (data->transcendLevel < 3 && atCap) {
        G::Toast("스킬 각성 후 강화할 수 있습니다.");
        return Outcome::Refused;
    }
    if (!data->isOwn) {
        // The lock panel only advises: the acquire tests the stage itself.
        if (!G::Unlocked(index)) {
            G::Toast(LockText(index));
            return Outcome::Refused;
        }
        data->isOwn = true;
        SetSkillInfo();
        const std::string tag = "get_skill_" + std::to_string(index);
        if (auto* rewards = RewardManager::Instance()) {
            // The reward list is shared, so old entries are cleared and only this skill is
            // presented.
            rewards->RewardItemDatas.clear();
            RewardItemData entry;
            entry.itemType = EnumManager::RewardItem::Skill;
            entry.skillIndex = index;
            rewards->RewardItemDatas.push_back(entry);
            rewards->SetRewardItem(tag, true);
        }
        EventManager::Instance().RefreshGem(EnumManager::Gems::SoulStone);
        if (auto* guide = TutorialManager::Instance()) guide->CheckCount(tag, 1);
        if (auto* ui = UIManager::Instance()) ui->SetSkillAlert();
        return Outcome::Acquired;
    }
    if (atCap) {
        G::Toast(pd.summonSkillIndex >= G::kLastGrade ? "최대 레벨입니다." : "소환수 각성 후 강화할 수 있습니다.");
        return Outcome::Refused;
    }
    // The price is taken from the level before the increase, with the same formula SetSkillInfo
    // uses, so the player pays the amount shown.
    const int price = G::Price(info->upgradeCost, info->addUpgradeCost, data->level);
    if (pd.gemData.soulStone < static_cast<double>(price)) {
        G::Toast("영혼석이 부족합니다.");
        return Outcome::Refused;
    }
    G::UpgradeEffect(UpgradeEffectPosition);
    pd.gemData.soulStone -= static_cast<double>(price);
    // The stones spent also count as progress on the soul stone track, from which the time store
    // makes its offers.
    pd.soulStoneTimePackData.progress += static_cast<double>(price);
    data->level += 1;
    pd.sumSkillLevel += 1;
    SetSkillInfo();
    EventManager::Instance().RefreshGem(EnumManager::Gems::SoulStone);
    // The other cards need this event because their button colour depends on the same soul stones.
    EventManager::Instance().UpgradeSkill();
    const std::string tag = "skill_up_" + std::to_string(index);
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount(tag, 1);
    if (auto* clock = TimeManager::Instance()) clock->Save(tag, false);
    return Outcome::Reinforced;
}

void ActiveSkillCard::SetReinforceButton() { Step(); }

// A held button goes on only after a real level-up. Acquiring ends the hold too, so one long press
// doesn't run on into spending soul stones on the new skill.
HoldToRepeat::Result ActiveSkillCard::ReinforceCor() {
    return Step() == Outcome::Reinforced ? HoldToRepeat::Go : HoldToRepeat::End;
}

// Equipping takes two steps: the skill is noted in the controller here, and the preset panel then
// opens for the choice of a place. The note comes first so that the panel opens with the right
// skill selected.
void ActiveSkillCard::SetEquipButton() {
    const SkillData* data = Data(index);
    if (!data || !data->isOwn) {
        G::Toast("스킬 획득 후 장착할 수 있습니다.");
        return;
    }
    if (auto* skills = SkillController::Instance()) skills->selectSkillIndex = index;
    G::Show(PresetPanel, true);
}
