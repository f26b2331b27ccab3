/*
 * Runs a prize wheel from the button press to the payout. StartSpin decides between spinning at
 * once and showing an ad; the ad's reward comes back as an event that calls StartRoulette.
 * StartRoulette draws the slot and starts the animation, and ShowResult, 2 seconds later, lowers
 * the count and hands the prize to RewardManager. Between these two steps rewardIndex carries the
 * slot and isReady keeps a second spin out. Disabling the component cancels a pending result.
 */
#include "community/Roulette.h"

#include "core/AdService.h"
#include "core/EnumManager.h"
#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "core/SoundManager.h"
#include "core/UiKit.h"
#include "data/DataController.h"
#include "startup/GemsViewer.h"
#include "startup/RewardManager.h"
#include "startup/ShowPanel.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <cmath>
#include <memory>
#include <utility>

// The pairs get 35, 45, 15 and 5 draws out of 100, and the coin splits each pair evenly. For
// example a = 80 with coin 1 gives pair 2 and slot 5, which is 30000 dice; a = 79 would still be
// pair 1.
int Roulette::SlotOf(int a, int coin) {
    const int pair = a < 35 ? 0 : a < 80 ? 1 : a < 95 ? 2 : 3;
    return pair * 2 + (coin == 0 ? 0 : 1);
}

// Codes are compared exactly, case included. Besides the two codes on the wheel the table knows
// other gems and keys, so the prizes can be changed to those without touching it.
std::string Roulette::IconOf(const std::string& code) {
    static const std::pair<const char*, const char*> kIcons[] = {
        {"ruby", "Gems/Gem/ruby"},           {"dice", "Gems/Gem/dice"},         {"dia", "Gems/Gem/dia"},
        {"reinforceStone", "Gems/Gem/reinforce"}, {"soulStone", "Gems/Gem/soul"}, {"summonStone", "Gems/Gem/summon"},
        {"dragonExtract", "Gems/Gem/dragonExtract"}, {"stoneKey", "Gems/Key/stoneKey"}, {"skillKey", "Gems/Key/skillKey"},
        {"summonKey", "Gems/Key/summonKey"}, {"bossKey", "Gems/Key/bossKey"},
    };
    for (const auto& [item, sprite] : kIcons)
        if (code == item) return sprite;
    return {};
}

// The prizes are constant, so the slots are filled once here and not again on each opening.
void Roulette::Start() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (ItemCountTexts[i]) ItemCountTexts[i]->SetText(GemsViewer::FormatN0(itemCounts[i]));
        if (ItemImages[i]) ItemImages[i]->SetSprite(IconOf(items[i]));
    }
}

void Roulette::OnEnable() {
    isReady = true;
    SetRouletteCount();
    // The flag keeps the handler registered at most once, and OnDisable removes it, so an ad
    // reward cannot start a spin on a closed wheel.
    if (!listening_) EventManager::RouletteAdRewardEvent.Add(this, &Roulette::StartRoulette);
    listening_ = true;
}

void Roulette::OnDisable() {
    if (listening_) EventManager::RouletteAdRewardEvent.Remove(this, &Roulette::StartRoulette);
    listening_ = false;
    // A spin left before its result gives nothing and costs nothing.
    CancelInvoke("ShowResult");
    // The cancelled ShowResult can no longer release the wheel, so it is released here.
    isReady = true;
}

void Roulette::SetRouletteCount() {
    const PlayerData& p = DataController::playerData();
    if (CountText) CountText->SetText(std::to_string(p.rouletteCount) + " / " + std::to_string(kSpinsPerDay));
    // With all 7 spins left the next one is free, and with 0 left there is nothing to pay for, so
    // the icon shows from 6 down to 1.
    if (AdsIcon) AdsIcon->SetActive(p.rouletteCount != 0 && p.rouletteCount != kSpinsPerDay);
}

void Roulette::StartSpin() {
    if (ShowPanel::IsMenuLocked("roulette")) return;
    const PlayerData& p = DataController::playerData();
    // Checked before isReady, so a press with no spins left gets the message and a press during a
    // spin is silently ignored.
    if (p.rouletteCount <= 0) return NotificationManager::Toast("잔여 횟수가 없습니다.");
    if (!isReady) return;
    if (p.rouletteCount == kSpinsPerDay || p.isAdFree) return StartRoulette();
    // Nothing is locked or spent yet: the spin begins when the reward event arrives, and an ad
    // without a reward leaves the count as it was.
    if (auto* ads = AdService::Instance()) ads->ShowRewardedAd("roulette", 0);
}

void Roulette::StartRoulette() {
    // An ad reward that comes while a spin runs, or with no spin left, starts nothing.
    if (!isReady || DataController::playerData().rouletteCount <= 0) return;
    isReady = false;
    // The outcome is settled here and the animation only shows it. The number also picks the
    // state, so slot 5 plays "Result5".
    rewardIndex = SlotOf(engine::Random::Range(0, 100), engine::Random::Range(0, 2));
    if (Ani) Ani->Play("Result" + std::to_string(rewardIndex));
    if (auto* sound = SoundManager::Instance()) sound->UISound(1, 1);
    // The delay equals the length Build gives the Result states; change both together, or the
    // prize appears before the wheel stops or well after.
    Invoke("ShowResult", 2.0f, [this] { ShowResult(); });
}

void Roulette::ShowResult() {
    PlayerData& p = DataController::playerData();
    p.rouletteCount -= 1;
    SetRouletteCount();
    ++spins;
    if (auto* rewards = RewardManager::Instance()) {
        // Cleared first so that the popup holds this prize alone, without entries from an earlier
        // reward.
        rewards->RewardItemDatas.clear();
        RewardItemData entry;
        entry.itemType = EnumManager::RewardItem::Gem;
        entry.gemType = items[static_cast<std::size_t>(rewardIndex)];
        entry.count = itemCounts[static_cast<std::size_t>(rewardIndex)];
        rewards->RewardItemDatas.push_back(entry);
        rewards->SetRewardItem("roulette", true);
    }
    isReady = true;
}

void Roulette::Ready() { isReady = true; }

Roulette& Roulette::Build(engine::GameObject& panel, engine::GameObject& body) {
    using engine::UI;
    auto& wheel = UI::NewRect("Wheel", body, {0, 70}, {520, 520});
    Roulette& r = panel.AddComponent<Roulette>();
    for (std::size_t i = 0; i < r.items.size(); ++i) {
        // Clockwise from the top, one slot every 45 degrees.
        const float angle = 3.14159265f / 4 * static_cast<float>(i);
        // Sine for x and cosine for y start the circle at the top: slot 0 lies at (0, 200) and
        // slot 2, at 90 degrees, at (200, 0).
        const engine::Vector2 pos{200 * std::sin(angle), 200 * std::cos(angle)};
        auto& cell = UI::NewImage("RouletteSlot" + std::to_string(i), wheel.gameObject(), pos, {110, 110}, {}, uikit::kCell);
        cell.raycastTarget = false;
        r.ItemImages[i] = &UI::NewImage("ItemImage", cell.gameObject(), {0, 12}, {60, 60}, {});
        r.ItemImages[i]->raycastTarget = false;
        r.ItemCountTexts[i] = &uikit::Label("ItemCountText", cell.gameObject(), {0, -38}, {110, 26}, "", 18);
    }
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->defaultState = "Default";
    controller->AddState("Default", 0);
    // One state per slot, named as StartRoulette builds the name.
    for (std::size_t i = 0; i < r.items.size(); ++i) controller->AddState("Result" + std::to_string(i), 2.0f);
    r.Ani = &wheel.gameObject().AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
    r.CountText = &uikit::Label("CountText", body, {0, -250}, {400, 40}, "", 28);
    auto& spin = uikit::Btn("SpinButton", body, {0, -320}, {260, 80}, "돌리기", "UI/Buttons/Btn_Purple", [&r] { r.StartSpin(); });
    auto& ad = UI::NewImage("AdsIcon", spin.gameObject(), {-100, 0}, {40, 40}, "UI/Common/ad");
    // The icon lies on the button, so it must let taps through to it.
    ad.raycastTarget = false;
    r.AdsIcon = &ad.gameObject();
    return r;
}
