/*
 * Sells relic draws for rubies and holds the draw path that other pages can call with their own
 * rule. Draw makes the checks, GenerateRandomNumbers charges and picks while raising the counts in
 * the working map, and writeBack copies that map into the record before the popup and the row
 * refresh. OnEnable has to fill the map first, because only relics present in it can be drawn.
 */
#include "equipment/RelicGatcha.h"
// Sections: the page · the shared draw

#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "equipment/RelicItem.h"
#include "equipment/RelicKind.h"
#include "startup/RewardManager.h"
#include "startup/ShowPanel.h"
#include "startup/SleepManager.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <stdexcept>

// ---- the page --------------------------------------------------------------------------------

void RelicGatcha::Awake() { random.Seed(engine::World::Current().Rng().Next()); }

void RelicGatcha::OnEnable() {
    // The working map is loaded on the first showing only; later showings keep the counts that the
    // draws have left in it.
    if (shown_) return;
    shown_ = true;
    const auto& rows = RelicSheets().nomalRelicInfo;
    const auto& counts = DataController::playerData().nomalRelicCounts;
    for (std::size_t i = 0; i < rows.size() && i < counts.size(); ++i) {
        numberCounts[static_cast<int>(i)] = counts[i];
        if (i < RelicItems.size() && RelicItems[i]) RelicItems[i]->SetRelicData(static_cast<int>(i));
    }
    // The button numbers count bundles of ten: at a price of 300 the first label reads 3000 for
    // ten draws and the second 30000 for a hundred.
    if (Gatcha1Price) Gatcha1Price->SetText(std::to_string(price * 10));
    if (Gatcha10Price) Gatcha10Price->SetText(std::to_string(price * 100));
}

// Only n == 10 gets the ten-draw tag; any other count is tagged as a hundred.
RelicGatcha::DrawRule RelicGatcha::Rule(int n) const {
    return {.menuKey = "relic",
            .price = price,
            .cap = [](int relic) {
                const auto& rows = RelicSheets().nomalRelicInfo;
                // A cap of 0 keeps a relic outside the table from being drawn, since no count of 0
                // or more is below it.
                return relic < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(relic)].maxCount : 0;
            },
            .emptyMessage = "모든 유물을 보유중입니다.",
            .rewardKind = EnumManager::RewardItem::Relic,
            .repeatMission = 3,
            .refresh = EnumManager::Gems::Ruby,
            .tag = n == 10 ? "get_relic_10" : "get_relic_100",
            .guideKey = "relic"};
}

void RelicGatcha::DrawN(int n) {
    Draw(
        Rule(n), n, numberCounts, random,
        [this] { WriteBack(numberCounts, DataController::playerData().nomalRelicCounts); },
        [this] { SetResult(); });
}

void RelicGatcha::Gatcha() { DrawN(10); }
void RelicGatcha::Gatcha10() { DrawN(100); }

// The rows read the record's counts, not numberCounts, so WriteBack must have run before this.
void RelicGatcha::SetResult() {
    for (RelicItem* item : RelicItems)
        if (item) item->SetRelicInfo();
    if (auto* dc = DataController::Instance()) dc->SetAbility();
}

void RelicGatcha::SetNum() {
    const DrawRule rule = Rule(10);
    GenerateRandomNumbers(numberCounts, rule.cap, 10, price, random, rule.emptyMessage);
}

void RelicGatcha::CloseButton() {
    if (auto* sleep = SleepManager::Instance()) sleep->EnableCamera();
    if (RelicPanel) RelicPanel->SetActive(false);
}

// ---- the shared draw -------------------------------------------------------------------------

void RelicGatcha::WriteBack(const std::map<int, int>& numberCounts, std::vector<int>& counts) {
    for (const auto& [relic, count] : numberCounts)
        if (relic >= 0 && relic < static_cast<int>(counts.size())) counts[static_cast<std::size_t>(relic)] = count;
}

// Charges pick by pick, so a draw that runs out costs less than its full price. With two relics
// each one copy short, ten draws at 300 make two picks, charge 600 and stop without a toast, as
// the first pick succeeded.
RelicGatcha::Tally RelicGatcha::GenerateRandomNumbers(std::map<int, int>& numberCounts, const std::function<int(int)>& cap,
                                                      int count, int price, engine::RandomSource& random,
                                                      const std::string& emptyMessage) {
    std::vector<int> candidates;
    for (const auto& [relic, copies] : numberCounts)
        if (copies < cap(relic)) candidates.push_back(relic);
    Tally tally;
    // A reference into the player's record, so each pick is paid for at once.
    double& ruby = DataController::playerData().gemData.ruby;
    for (int i = 0; i < count; ++i) {
        if (candidates.empty()) {
            if (i == 0) NotificationManager::Toast(emptyMessage);
            break;
        }
        ruby -= price;
        const auto k = static_cast<std::size_t>(random.Below(candidates.size()));
        const int key = candidates[k];
        // A linear search instead of a map keeps the tally in order of first draw.
        auto drawn = std::find_if(tally.begin(), tally.end(), [key](const auto& entry) { return entry.first == key; });
        if (drawn == tally.end())
            tally.emplace_back(key, 1);
        else
            ++drawn->second;
        // Removing a full relic here keeps the next pick uniform over those still open and stops
        // any count from passing its cap.
        if (++numberCounts[key] >= cap(key)) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return tally;
}

bool RelicGatcha::Draw(const DrawRule& rule, int n, std::map<int, int>& numberCounts, engine::RandomSource& random,
                       const std::function<void()>& writeBack, const std::function<void()>& setResult) {
    if (ShowPanel::IsMenuLocked(rule.menuKey)) return false;
    // Worked out before the price check but reported after it, so a player short of rubies with
    // every relic full sees the ruby message.
    bool anyCandidate = false;
    for (const auto& [relic, copies] : numberCounts) anyCandidate = anyCandidate || copies < rule.cap(relic);
    // The full price is asked even when fewer picks are possible.
    if (DataController::playerData().gemData.ruby < static_cast<double>(rule.price) * n) {
        NotificationManager::Toast(kNoRuby);
        return false;
    }
    if (!anyCandidate) {
        NotificationManager::Toast(rule.emptyMessage);
        return false;
    }
    const Tally tally = GenerateRandomNumbers(numberCounts, rule.cap, n, rule.price, random, rule.emptyMessage);
    if (tally.empty()) return false;

    RewardManager* rewards = RewardManager::Instance();
    if (rewards) {
        // Cleared so that the popup lists this draw alone.
        rewards->RewardItemDatas.clear();
        for (const auto& [relic, count] : tally) {
            RewardItemData entry;
            entry.itemType = rule.rewardKind;
            entry.relicIndex = relic;
            entry.count = count;
            rewards->RewardItemDatas.push_back(entry);
        }
    }
    EventManager& bus = EventManager::Instance();
    // The rubies are already charged but the counts are not yet in the record, so an out_of_range
    // from the mission is logged and swallowed to let writeBack below still run.
    if (rule.repeatMission >= 0) {
        // The mission counts the draws asked for, even when fewer were made.
        try {
            bus.RepeatMission(rule.repeatMission, n);
        } catch (const std::out_of_range& e) {
            engine::Debug::LogWarning(std::string("relic draw: no repeat mission: ") + e.what());
        }
    }
    // Comes before the popup, whose forced save should include the new counts, and before
    // setResult, which may read them from the record.
    writeBack();
    bus.RefreshGem(rule.refresh);
    if (rewards) rewards->SetRewardItem(rule.tag, true);
    setResult();
    // Like the mission, the guide counts the draws asked for.
    if (rule.guideKey)
        if (auto* guide = TutorialManager::Instance()) guide->CheckCount(rule.guideKey, n);
    return true;
}
