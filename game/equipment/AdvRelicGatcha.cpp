/*
 * Drives a relic page whose differences between kinds come from a RelicKind table: drawing copies,
 * showing progress in the header and raising the kind's tier. SetRelicCount is the hub. It copies
 * the spare counts from the player record into numberCounts, which the draws work on, and sums the
 * levels into exp, which the tier-up tests. It therefore has to run after a change to copies,
 * levels or tier, and the SetAdvRelic event triggers it while the page is enabled.
 */
#include "equipment/AdvRelicGatcha.h"
// Sections: the page · the header · the tier-up

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/AdvRelicItem.h"
#include "equipment/RelicKind.h"
#include "startup/GemsViewer.h"
#include "startup/Tab.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"


AdvRelicGatcha::AdvRelicGatcha() : AdvRelicGatcha(RelicKind::Advanced()) {}
// kind_ is a reference, so the RelicKind passed in must outlive the page.
AdvRelicGatcha::AdvRelicGatcha(const RelicKind& kind) : price(kind.price), kind_(kind) {}

// ---- the page --------------------------------------------------------------------------------

void AdvRelicGatcha::Awake() { random.Seed(engine::World::Current().Rng().Next()); }

void AdvRelicGatcha::OnEnable() {
    if (!shown_) {
        // The price labels depend on nothing that changes with play, so they are written at the
        // first showing alone. At a price of 30 the totals are 300 and 3000, before any grouping.
        shown_ = true;
        auto label = [this](int n) {
            const int total = price * n;
            return kind_.groupedPrices ? GemsViewer::FormatN0(total) : std::to_string(total);
        };
        if (Gatcha1Price) Gatcha1Price->SetText(label(10));
        if (Gatcha10Price) Gatcha10Price->SetText(label(100));
    }
    // Three sizes may differ: the table's rows, the kind's relic count and the row widgets. The
    // loop stops at the smallest.
    const int rows = std::min(kind_.RowCount(), kind_.relics);
    for (int i = 0; i < rows && i < static_cast<int>(RelicItems.size()); ++i)
        if (RelicItems[static_cast<std::size_t>(i)]) RelicItems[static_cast<std::size_t>(i)]->SetRelicData(i);
    // Called directly because changes made while the page was disabled raised an event it was not
    // subscribed to.
    SetRelicCount();
    EventManager::SetAdvRelicEvent.Add(this, &AdvRelicGatcha::SetRelicCount);
}

void AdvRelicGatcha::OnDisable() {
    if (Effect) Effect->SetActive(false);
    EventManager::SetAdvRelicEvent.Remove(this, &AdvRelicGatcha::SetRelicCount);
}

RelicGatcha::Tally AdvRelicGatcha::GenerateRandomNumbers(int count) {
    return RelicGatcha::GenerateRandomNumbers(numberCounts, [](int) { return RelicKind::kDrawCap; }, count, price, random,
                                              "모든 유물을 최대치로 보유중입니다.");
}

// Both draw buttons end here. The shared draw code works on numberCounts, and the two callbacks
// carry the result into the player record and onto the page. The tag ends in the number of tens: 1
// for ten draws, 10 for a hundred.
void AdvRelicGatcha::DrawN(int n) {
    const RelicGatcha::DrawRule rule{.menuKey = kind_.menuKey,
                                     .price = price,
                                     .cap = [](int) { return RelicKind::kDrawCap; },
                                     .emptyMessage = "모든 유물을 최대치로 보유중입니다.",
                                     .rewardKind = kind_.rewardKind,
                                     .repeatMission = -1,
                                     .refresh = EnumManager::Gems::All,
                                     .tag = kind_.drawTag + std::to_string(n / 10),
                                     .guideKey = kind_.guideKey};
    RelicGatcha::Draw(
        rule, n, numberCounts, random,
        [this] { RelicGatcha::WriteBack(numberCounts, kind_.Counts(DataController::playerData())); },
        [this] { SetResult(); });
}

void AdvRelicGatcha::Gatcha() { DrawN(10); }
void AdvRelicGatcha::Gatcha10() { DrawN(100); }

void AdvRelicGatcha::SetResult() {
    for (AdvRelicItem* item : RelicItems)
        if (item) item->SetRelicInfo();
    // Stats are recomputed here as well as the rows, since this also follows a tier-up, which
    // changes what the same levels are worth.
    if (auto* dc = DataController::Instance()) dc->SetAbility();
}

void AdvRelicGatcha::UpgradeEffect() {
    if (ResetAni) ResetAni->Play("ResetAbility", 0);
    if (Effect) {
        // Off and on again, so the effect is activated anew even when the previous one is still
        // showing.
        Effect->SetActive(false);
        Effect->SetActive(true);
    }
}

// ---- the header ------------------------------------------------------------------------------

void AdvRelicGatcha::SetRelicCount() {
    PlayerData& pd = DataController::playerData();
    const auto& counts = kind_.Counts(pd);
    const auto& levels = kind_.Levels(pd);
    const int tier = kind_.Tier(pd);
    const std::vector<int> targets = kind_.TierTargets();
    const int rows = std::min(kind_.RowCount(), kind_.relics);
    // Summed afresh from the record, with a missing entry counted as 0. AdvReinforce compares this
    // stored sum and does not add up the levels itself.
    exp = 0;
    for (int i = 0; i < rows; ++i) {
        const auto at = static_cast<std::size_t>(i);
        numberCounts[i] = at < counts.size() ? counts[at] : 0;
        exp += at < levels.size() ? levels[at] : 0;
    }
    // The tier is the index of its own target. Once it has moved past the last row there is no
    // target left, and the header reads MAX.
    const bool hasRow = tier >= 0 && tier < static_cast<int>(targets.size());
    RelicReinforceInfo = hasRow ? targets[static_cast<std::size_t>(tier)] : 0;
    if (AdvRelicTitleText)
        AdvRelicTitleText->SetText(hasRow ? kind_.headerPrefix + std::to_string(tier) + "<color=#C1B2F3><size=24>  |  EXP : " +
                                                std::to_string(exp) + " / " + std::to_string(RelicReinforceInfo) +
                                                "</size></color>"
                                          : std::string(kind_.headerPrefix) +
                                                "MAX<color=#C1B2F3><size=24>  |  EXP : MAX</size></color>");
    if (AdvRelicSlider) {
        // The bar spans all tiers, not the current one: with targets 100, 300 and 600, an exp of
        // 300 fills half of it. Without targets the range ends at 1, so it is never empty.
        AdvRelicSlider->SetRange(0, targets.empty() ? 1.0f : static_cast<float>(targets.back()));
        AdvRelicSlider->SetValueWithoutNotify(static_cast<float>(exp));
    }
    // The marks follow exp, not the tier. With the same targets, 300 lights the first two even
    // before the tier-up is pressed.
    for (std::size_t t = 0; t < ToggleObjs.size(); ++t)
        if (ToggleObjs[t]) ToggleObjs[t]->SetActive(t < targets.size() && exp >= targets[t]);
    if (MaxAdvRelicLevelText) MaxAdvRelicLevelText->SetText("Max Lv." + std::to_string(targets.size()));
    // Red under the same exact match that AdvReinforce demands, so the colour tells whether a
    // press will do something.
    if (AdvReinforceButtonImage)
        AdvReinforceButtonImage->SetSprite(tier < kind_.topTier && hasRow && exp == RelicReinforceInfo ? "UI/Buttons/Btn_Red"
                                                                                                       : "UI/Buttons/Btn_Disable");
}

// ---- the tier-up -----------------------------------------------------------------------------

void AdvRelicGatcha::AdvReinforce() {
    PlayerData& pd = DataController::playerData();
    // A reference into the player record: raising it below changes the record itself.
    int& tier = kind_.Tier(pd);
    const std::vector<int> targets = kind_.TierTargets();
    // Equality, not "at least": a sum past the target never allows the tier-up.
    if (tier >= kind_.topTier || tier < 0 || tier >= static_cast<int>(targets.size()) ||
        exp != targets[static_cast<std::size_t>(tier)])
        return;
    tier += 1;
    // The header goes first, to move RelicReinforceInfo on to the new tier's target; rows and
    // stats follow, and the save comes last so that it holds the new tier.
    SetRelicCount();
    SetResult();
    UpgradeEffect();
    if (kind_.refreshHextechTab && HextechTab) HextechTab->CheckIsLock();
    if (auto* clock = TimeManager::Instance()) clock->Save(kind_.tierTag, false);
}
