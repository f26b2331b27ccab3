/*
 * Shows one relic of a kind and handles its two actions, levelling up with spare copies and
 * turning all spare copies into rubies. Levels, copies and tier are read from the player record at
 * each use, so the row holds no copy that could go stale. Both actions change the record first,
 * then raise SetAdvRelic so the page recounts, and redraw the row. SetRelicData has to choose the
 * relic before the row shows anything meaningful.
 */
#include "equipment/AdvRelicItem.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/AdvRelicGatcha.h"
#include "startup/RewardManager.h"
#include "startup/Tab.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

// Reads a list that may be shorter than the relic table: an index outside it counts as 0, so such
// a relic shows level 0 with no copies.
int At(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

AdvRelicItem::AdvRelicItem() : AdvRelicItem(RelicKind::Advanced()) {}
AdvRelicItem::AdvRelicItem(const RelicKind& kind) : kind_(kind) {}

void AdvRelicItem::SetRelicData(int index) {
    _index = index;
    // An index without a table row falls back to a default Row, so the drawing below still has
    // something to read.
    data = kind_.RowAt(index).value_or(RelicKind::Row{});
    if (RelicImage) RelicImage->SetSprite(kind_.imagePath + std::to_string(index));
    SetRelicInfo();
}

// With q 1.5, tier 2, rate 0.01 and level 5 this is 2.25 x 0.05 x 100 = 11.25. At tier 0 the power
// is 1 and the level alone counts.
double AdvRelicItem::ShownValue(float q, int tier, float rate, int level) {
    const float v = std::pow(q, static_cast<float>(tier)) * (rate * static_cast<float>(level)) * 100.0f;
    return std::nearbyint(static_cast<double>(v) * 100.0) / 100.0;
}

std::string AdvRelicItem::ValueText(double v, bool units) const {
    return units ? DataController::AbilityFormat(BigValue(v), 3) : DataController::RoundedText(v, 2);
}

void AdvRelicItem::SetRelicInfo() {
    PlayerData& pd = DataController::playerData();
    const int L = At(kind_.Levels(pd), _index);
    const int T = kind_.Tier(pd);
    const int n = At(kind_.Counts(pd), _index);
    const float r = data.growthValueRate;
    const double v = ShownValue(kind_.q, T, r, L);
    const double next = ShownValue(kind_.q, T, r, L + 1);
    // Same level, one tier higher: at a gate the tier is what has to rise next, so this is the
    // preview shown there instead of the next level's value.
    const double nextTier = ShownValue(kind_.q, T + 1, r, L);
    const bool units = kind_.unitsAtGateAndMax;
    auto set = [](engine::Text* t, std::string s) {
        if (t) t->SetText(std::move(s));
    };
    auto show = [](engine::GameObject* o, bool on) {
        if (o) o->SetActive(on);
    };
    auto sprite = [](engine::Image* i, const char* path) {
        if (i) i->SetSprite(path);
    };

    set(TitleText, kind_.titleIsFormat ? FormatText(data.title, std::to_string(L)) : data.title + " Lv. " + std::to_string(L));
    // Tested before the level cap, so a relic waiting at a gate shows what the next tier brings,
    // not the empty preview of a finished one.
    if (kind_.AtGate(L, T)) {
        show(NextArrowObject, true);
        set(AbilityText, FormatText(data.info, ValueText(v, units)));
        set(NextAbilityText, ValueText(nextTier, units) + "%");
        set(RelicCountText, "MAX ( " + std::to_string(n) + " )");
    } else if (L < data.maxLevel) {
        // The count reads cost / owned. With a cost of 3 and 2 copies it shows "3 / 2" with the 2
        // in red and the button greyed; from 3 copies on the number is green.
        const int cost = RelicKind::LevelCost(L);
        show(NextArrowObject, true);
        set(AbilityText, FormatText(data.info, ValueText(v, false)));
        set(NextAbilityText, ValueText(next, units) + "%");
        set(RelicCountText, "강화하기 ( " + std::to_string(cost) + (n < cost ? " / <color=#FF0000>" : " / <color=#00FF00>") +
                                std::to_string(n) + "</color> )");
        sprite(ReinforceButtonImage, n < cost ? "UI/Buttons/Btn_Disable" : "UI/Buttons/Btn_Purple");
    } else {
        show(NextArrowObject, false);
        set(AbilityText, FormatText(data.info, ValueText(v, units)));
        set(NextAbilityText, "");
        set(RelicCountText, "MAX ( " + std::to_string(n) + " )");
        sprite(ReinforceButtonImage, "UI/Buttons/Btn_Disable");
    }
    sprite(DecomposeButtonImage, n <= 0 ? "UI/Buttons/Btn_Disable" : "UI/Buttons/Btn_Red");
}

bool AdvRelicItem::ReinforceRelic() {
    PlayerData& pd = DataController::playerData();
    auto& levels = kind_.Levels(pd);
    auto& counts = kind_.Counts(pd);
    // Unlike the display, which reads a missing entry as 0, a level-up needs real entries to write
    // to. Both lists are checked before references into them are taken.
    if (_index < 0 || _index >= static_cast<int>(levels.size()) || _index >= static_cast<int>(counts.size())) return false;
    int& level = levels[static_cast<std::size_t>(_index)];
    int& copies = counts[static_cast<std::size_t>(_index)];
    // Must precede the cost check: copies are not spent at a gate, however many there are.
    if (kind_.AtGate(level, kind_.Tier(pd))) {
        // The hold goes on: the player may be waiting for the tier to rise elsewhere.
        NotificationManager::Toast("각성 후 강화할 수 있습니다.");
        return true;
    }
    if (level >= kind_.levelCap) {
        NotificationManager::Toast("최대 레벨입니다.");
        return false;
    }
    const int cost = RelicKind::LevelCost(level);
    if (copies < cost) {
        NotificationManager::Toast("유물이 부족합니다.");
        return false;
    }
    // Copies and level change together before anything else runs, so the stats, the event's
    // listeners and the save all see the finished level-up.
    copies -= cost;
    level += 1;
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    // An enabled page answers by summing the levels again, which keeps its exp and tier-up button
    // in step with this level.
    EventManager::Instance().SetAdvRelic();
    if (auto* clock = TimeManager::Instance()) clock->Save(kind_.levelTag, false);
    SetRelicInfo();
    if (kind_.refreshHextechTab && owner && owner->HextechTab) owner->HextechTab->CheckIsLock();
    return true;
}

void AdvRelicItem::DecomposeRelic() {
    PlayerData& pd = DataController::playerData();
    auto& counts = kind_.Counts(pd);
    if (_index < 0 || _index >= static_cast<int>(counts.size())) return;
    int& copies = counts[static_cast<std::size_t>(_index)];
    // Kept apart because copies refers to the record and is zeroed before the payout is worked
    // out.
    const int n = copies;
    if (n <= 0) return;
    // Emptied before the reward is handed out, so a further call finds no copies and pays nothing.
    copies = 0;
    if (RewardManager* rewards = RewardManager::Instance()) {
        // The list is shared, so whatever it held is dropped before this payout becomes its one
        // entry.
        rewards->RewardItemDatas.clear();
        RewardItemData entry;
        entry.itemType = EnumManager::RewardItem::Gem;
        entry.gemType = "ruby";
        // Multiplied as double, so a large stock cannot overflow an int. Seven copies at 5 rubies
        // each would make 35.
        entry.count = static_cast<double>(n) * kind_.decomposeRubies;
        rewards->RewardItemDatas.push_back(entry);
        rewards->SetRewardItem(kind_.decomposeTag, true);
    } else if (GameController* game = GameController::Instance()) {
        game->GetItem("ruby", static_cast<double>(n) * kind_.decomposeRubies);   // no popup: still paid
    }
    EventManager& bus = EventManager::Instance();
    bus.RefreshGem(EnumManager::Gems::Ruby);
    // Also refreshes the page's numberCounts. Its draws start from that copy, so it must learn
    // that these relics are gone.
    bus.SetAdvRelic();
    SetRelicInfo();
}
