/*
 * Trades keys for rewards without a fight. OpenClearPanel stores the kind and starts the count at
 * 1; the count buttons change it and call SetRewardInfo, which redraws the panel and refreshes
 * maxCount. GetRewardButton then reads the balance and the reward per key afresh, takes the keys,
 * reports missions and fills the shared popup. dungeonIndex ties these steps together: it picks
 * the row of kKinds and the KeyDungeon, and singles out the world boss, which has an entry counter
 * of its own.
 */
#include "dungeons/DungeonClearManager.h"
// Sections: kinds · panel · count buttons · the sweep

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonRewardManager.h"
#include "dungeons/KeyDungeons.h"
#include "startup/GemsViewer.h"
#include "startup/NavManager.h"
#include "startup/RewardManager.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// ---- kinds -----------------------------------------------------------------------------------

struct SweepKind {
    const char* title;
    const char* keyIcon;
    const char* rewardIcon;
    // Passed to RewardManager::SetRewardItem along with the rewards.
    const char* saveTag;
};

// Indexed by sweep kind, so the order must follow the kind numbers, with the world boss at index 4
// to match kWorldBoss. The index is not the dungeon's slot, which comes from KeyDungeon.
constexpr std::array<SweepKind, 8> kKinds{{
    {"강화석 광산 소탕", "Gems/Key/stoneKey", "Gems/Gem/reinforce", "dungeon_1"},
    {"소환수 던전 소탕", "Gems/Key/summonKey", "Gems/Gem/summon", "dungeon_2"},
    {"영혼의 숲 소탕", "Gems/Key/skillKey", "Gems/Gem/soul", "dungeon_3"},
    {"드래곤 성지 소탕", "Gems/Key/bossKey", "Gems/Gem/dragonExtract", "dungeon_4"},
    {"월드보스 소탕", "Gems/Key/worldBossKey", "Gems/Gem/dragonExtract", "clear_worldboss"},
    {"보물 던전 소탕", "Gems/Key/goldKey", "Gems/Gem/GoldDungeonReward", "dungeon_5"},
    {"오라 던전 소탕", "Gems/Key/auraKey", "Gems/Gem/AuraDungeonReward", "dungeon_6"},
    {"마법공학 던전 소탕", "Gems/Key/hextechKey", "Gems/Gem/hextechPotion", "dungeon_3"},
}};

// Null when no key dungeon carries the kind; Held, PerKey and GetRewardButton each test for that.
const KeyDungeon* DungeonOf(int kind) {
    for (const KeyDungeon& d : KeyDungeons::All())
        if (d.sweepKind == kind) return &d;
    return nullptr;
}

// What one key of a kind pays: the last cleared level's rewards, or the world boss's tier row.
std::vector<KeyDungeons::Reward> PerKey(int kind) {
    if (kind == DungeonClearManager::kWorldBoss) {
        const int tier = DungeonRewardManager::WorldBossTier(DataController::playerData().bossMaxDamage);
        // A negative tier means the best damage reaches none. The empty list makes GetRewardButton
        // refuse the sweep; any other tier serves directly as the row index.
        if (tier < 0) return {};
        return {{"dragonExtract",
                 static_cast<double>(GameData::tables().worldBossInfo[static_cast<std::size_t>(tier)].goods_count)}};
    }
    const KeyDungeon* d = DungeonOf(kind);
    // Progress names the level still to be beaten, so a progress of 5 pays the rewards of level 4.
    return d ? KeyDungeons::RewardsOf(d->slot, KeyDungeons::Progress(*d) - 1) : std::vector<KeyDungeons::Reward>{};
}

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetSprite(engine::Image* image, const char* sprite) {
    if (image) image->SetSprite(sprite);
}

}  // namespace

int DungeonClearManager::Held() const {
    if (dungeonIndex == kWorldBoss) return DataController::playerData().worldBossCount;
    const KeyDungeon* d = DungeonOf(dungeonIndex);
    return d ? KeyDungeons::Keys(*d) : 0;
}

// ---- panel -----------------------------------------------------------------------------------

void DungeonClearManager::OpenClearPanel(int index) {
    // Refused before anything is stored, because GetRewardButton later indexes kKinds with
    // dungeonIndex unclamped.
    if (index < 0 || index >= static_cast<int>(kKinds.size())) {
        engine::Debug::LogWarning("sweep of an unknown kind: " + std::to_string(index));
        return;
    }
    dungeonIndex = index;
    count = 1;
    SetRewardInfo();
    // The world boss gets BlankImage in place of PlusImage, and GoShop does nothing for it either.
    const bool worldBoss = index == kWorldBoss;
    if (PlusImage) PlusImage->SetActive(!worldBoss);
    if (BlankImage) BlankImage->SetActive(worldBoss);
    if (ClearPanel) ClearPanel->SetActive(true);
}

void DungeonClearManager::SetRewardInfo() {
    // The clamp covers only this table lookup; Held and PerKey work from dungeonIndex as it
    // stands.
    const SweepKind& kind = kKinds[static_cast<std::size_t>(std::clamp(dungeonIndex, 0, 7))];
    SetText(TitleText, kind.title);
    SetSprite(TopGemImage, kind.keyIcon);
    const int held = Held();
    SetText(TopGemCountText, GemsViewer::FormatN0(held));
    const std::vector<KeyDungeons::Reward> rewards = PerKey(dungeonIndex);
    // The panel shows the first reward alone, while GetRewardButton pays the whole list.
    goods_count = rewards.empty() ? 0 : rewards[0].count;
    maxCount = held;
    SetSprite(RewardImage, kind.rewardIcon);
    SetSprite(GemImage, kind.keyIcon);
    const double total = goods_count * count;
    // Kind 5 uses FormatNumberTwo at any size, kind 6 only from 10000 up, so 9999 still goes
    // through FormatN0. The remaining kinds use FormatN0 throughout.
    if (dungeonIndex == 5)
        SetText(ItemNameText, DataController::FormatNumberTwo(total, true));
    else if (dungeonIndex == 6)
        SetText(ItemNameText, (total < 10000 ? GemsViewer::FormatN0(total) : DataController::FormatNumberTwo(total, true)) + "개");
    else
        SetText(ItemNameText, GemsViewer::FormatN0(total) + "개");
    SetText(PriceText, std::to_string(count));
    SetText(CountText, std::to_string(count));
}

// ---- count buttons ---------------------------------------------------------------------------

void DungeonClearManager::PrevButton() {
    if (count > 1) --count;
    SetRewardInfo();
}

void DungeonClearManager::NextButton() {
    // maxCount dates from the last refresh; the redraw that follows brings it up to date for the
    // next press.
    if (count < maxCount) ++count;
    SetRewardInfo();
}

void DungeonClearManager::MinButton() {
    count = 1;
    SetRewardInfo();
}

void DungeonClearManager::MaxButton() {
    // With no keys held maxCount is 0, yet the count stays at 1; it is GetRewardButton that turns
    // the sweep down.
    count = std::max(maxCount, 1);
    SetRewardInfo();
}

void DungeonClearManager::GoShop() {
    if (dungeonIndex == kWorldBoss) return;
    if (NavManager* nav = NavManager::Instance()) nav->OpenPanel("shop, 9");
    if (ClearPanel) ClearPanel->SetActive(false);
}

// ---- the sweep -------------------------------------------------------------------------------

void DungeonClearManager::GetRewardButton() {
    RewardManager* popup = RewardManager::Instance();
    // Tested before any key is taken, since without the popup nothing would credit the rewards.
    if (!popup) return;
    const int held = Held();
    // This also keeps the clamp below valid, whose upper bound must not fall under 1.
    if (held < 1) {
        NotificationManager::Toast("열쇠가 부족합니다.");
        return;
    }
    const std::vector<KeyDungeons::Reward> rewards = PerKey(dungeonIndex);
    if (rewards.empty()) {
        NotificationManager::Toast(dungeonIndex == kWorldBoss ? "월드보스 1회 이상 참여 후 소탕할 수 있습니다."
                                                              : "클리어 후 소탕할 수 있습니다.");
        return;
    }
    // Never more keys than are held now: the count was chosen against an older balance.
    const int spend = std::clamp(count, 1, held);
    // One number now rules cost, missions and payout: a count of 5 with 3 keys held takes 3 keys,
    // reports 3 and pays each reward three times.
    PlayerData& pd = DataController::playerData();
    const KeyDungeon* d = DungeonOf(dungeonIndex);
    if (dungeonIndex == kWorldBoss)
        pd.worldBossCount -= spend;
    else if (d)
        KeyDungeons::Keys(*d) -= spend;
    // Missions advance by the keys spent, not by one per sweep; a world-boss sweep reports none
    // here.
    if (dungeonIndex != kWorldBoss) {
        EventManager& events = EventManager::Instance();
        events.DailyMission(5, spend);
        events.WeeklyMission(5, spend);
        events.RepeatMission(2, spend);
        events.GuildMission(7, spend);
    }
    // The popup is shared, so entries left by an earlier use would join this payout.
    popup->RewardItemDatas.clear();
    for (const KeyDungeons::Reward& r : rewards) {
        RewardItemData entry;
        entry.gemType = r.code;
        entry.count = r.count * spend;
        popup->RewardItemDatas.push_back(entry);
    }
    // The keys are already off the balance here, so a save made by the popup holds both cost and
    // reward.
    popup->SetRewardItem(kKinds[static_cast<std::size_t>(dungeonIndex)].saveTag, true);
    // Only kinds 0 to 3 with a non-empty guideType move the guide, by 1 however many keys were
    // spent.
    if (dungeonIndex <= 3 && d && *d->guideType)
        if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount(d->guideType, 1);
    if (ClearPanel) ClearPanel->SetActive(false);
}
