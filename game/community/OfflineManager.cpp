/*
 * Works out what was earned while the player was away, pays it and shows it. SetRewardInfo turns
 * the seconds into kills, rolls the drops, writes them into the player data, saves and opens the
 * panel. The amounts stay in member fields, from which ShowAmounts and ShowEquipCells fill the
 * widgets and GetItemButton later fills RewardManager's list. Gold and experience are kept there
 * without the player's bonus ratios, so each reader multiplies them in itself. Build creates the
 * widgets and must run before the panel can show anything, though the payout itself tolerates
 * missing widgets.
 */
#include "community/OfflineManager.h"

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "core/UiKit.h"
#include "data/DataController.h"
#include "equipment/EquipBand.h"
#include "growth/SoulManager.h"
#include "startup/RewardManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <algorithm>
#include <cstdio>

namespace {
// Without a GameController nothing counts as locked.
bool Locked(const char* key) {
    auto* gc = GameController::Instance();
    return gc && std::find(gc->menuLock.begin(), gc->menuLock.end(), key) != gc->menuLock.end();
}

// The collection entry of the current map's monster; none outside the battle scene.
int CurrentMonsterIndex() {
    // Monster numbers start at 1, so 0 means none and fails the range check in SetRewardInfo.
    const MapController* map = MapController::Instance();
    return map ? map->monsterIndex : 0;
}

// A mission that cannot count (no such row) must not cost the player the reward.
template <class F>
void CountMission(F count) {
    // Each count is wrapped on its own, so a failure in one is logged and the next still runs, as
    // does the payout after it. Only exceptions derived from std::exception are caught.
    try {
        count();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("offline reward: ") + e.what());
    }
}
}  // namespace

// Each limit belongs to the faster band: stage 99 gives 3 kills a second, stage 100 gives 4.
int OfflineManager::KillsPerSecond(int s) {
    if (s < 50) return 2;
    if (s < 100) return 3;
    if (s < 300) return 4;
    if (s < 500) return 5;
    return 6;
}

// For example 3725 seconds become "01h 02m 05s". Hours are not wrapped into days.
std::string OfflineManager::TimeText(int seconds) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02dh %02dm %02ds", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

// Pays as well as computes: every call that gets past the lock adds a new reward, so call it once
// per absence. Returns false when the feature is locked, with the fields and the player data
// untouched.
bool OfflineManager::SetRewardInfo(int offlineTime) {
    if (Locked("offline")) {
        auto* gc = GameController::Instance();
        if (gc && !gc->lockMessages.empty()) NotificationManager::Toast(gc->lockMessages[0]);
        return false;
    }
    // A negative time, as after the clock was set back, becomes 0. The rest then runs with no
    // kills and the panel still opens.
    const int n = std::clamp(offlineTime, 0, kMaxSeconds);
    lastSeconds = n;
    // The drop counts below are running sums, so they must start from zero or a second call would
    // pay the first one's drops again.
    goldCount = 0;
    getExp = 0;
    stoneCount = diceCount = rubyCount = costumeCoinCount = 0;
    getMonsterSoul = BigValue();
    getHatCount = getGloveCount = getRobeCount = 0;
    if (OfflineTimeText) OfflineTimeText->SetText(TimeText(n));

    PlayerData& p = DataController::playerData();
    const int s = std::max(0, p.maxStageIndex);
    stageIndex = s;
    // Widened before multiplying. One hour at stage 120 is 3600 * 4 = 14400 kills.
    const long long kills = static_cast<long long>(n) * KillsPerSecond(s);

    int monster = CurrentMonsterIndex();
    // Monster n is entry n - 1; a number outside the list, or a locked collection, counts nothing.
    if (!Locked("collection") && monster >= 1 && monster <= static_cast<int>(p.monsterCollections.size()))
        p.monsterCollections[static_cast<std::size_t>(monster - 1)] += static_cast<int>(kills);

    // The factor is a float widened to double, slightly off 0.7; writing 0.7 directly would change
    // the amounts.
    goldCount = DataController::GetMonsterDropGold(s) * static_cast<double>(0.7f) * static_cast<double>(kills);
    auto& bus = EventManager::Instance();
    CountMission([&] { bus.RepeatMission(0, static_cast<int>(kills)); });
    CountMission([&] { bus.RepeatMission(6, static_cast<int>(kills)); });

    DataController* stats = DataController::Instance();
    // Without a DataController the chance falls back to 1, which is one in ten in the rolls below.
    const double dropStone = stats ? stats->skinAbilityDropStone : 1;
    const double dropDice = stats ? stats->skinAbilityDropDice : 1;
    const int stonePerHit = DataController::GetMonsterDropStone(s);
    const int dicePerHit = DataController::GetMonsterDropDice(s);
    // Worked out once (several big-number normalisations). Still added hit by hit: one product
    // rounds differently from the running sum, and the reward must not change.
    const BigValue soulPerHit = SoulManager::GetStageExp(s) * 0.7;
    // One round of rolls for every ten kills, so 14400 kills give 1440 rounds. The division drops
    // the remainder: fewer than ten kills roll nothing.
    for (long long i = 0; i < kills / 10; ++i) {
        if (engine::Random::Range(0.0f, 10.0f) < dropStone) stoneCount += stonePerHit;
        if (engine::Random::Range(0.0f, 10.0f) < dropDice) diceCount += dicePerHit;
        if (engine::Random::Range(0.0f, 10.0f) < 1) rubyCount += engine::Random::Range(16, 25);
        // Collected at every stage; whether it is paid is decided further down, by `soul`.
        if (engine::Random::Range(0.0f, 10.0f) < 5) getMonsterSoul = getMonsterSoul + soulPerHit;
        if (engine::Random::Range(0.0f, 10.0f) < 1) costumeCoinCount += engine::Random::Range(6, 10);
    }
    getExp = DataController::GetMonsterExp(s) * static_cast<double>(kills);
    // The rate is scaled to match rolls from 0 to 1000: a rate of 0.002 becomes 2, a chance of 0.2
    // percent per roll. Hat, glove and robe roll separately, once per hundred kills.
    const double equipChance = DataController::GetEquipRate(s) * 1000.0;
    for (long long i = 0; i < kills / 100; ++i) {
        if (engine::Random::Range(0.0f, 1000.0f) < equipChance) ++getHatCount;
        if (engine::Random::Range(0.0f, 1000.0f) < equipChance) ++getGloveCount;
        if (engine::Random::Range(0.0f, 1000.0f) < equipChance) ++getRobeCount;
    }
    // All pieces of one absence share this index, so only their number differs by kind. It must be
    // set before ShowEquipCells, which takes grade, picture and stars from it.
    equipIndex = DataController::GetEquipNum(s);
    ShowAmounts();
    ShowEquipCells();

    const double goldRatio = stats ? stats->goldCountRatio : 1;
    GemData& g = p.gemData;
    // The ratio is applied to the paid sum only. Storing the product in goldCount would make
    // ShowAmounts and GetItemButton apply it twice.
    g.gold = g.gold + BigValue(goldCount * goldRatio);
    g.ruby += rubyCount;
    g.reinforceStone += stoneCount;
    g.dice += diceCount;
    g.costume_coin += costumeCoinCount;
    // Handed over without expRatio, which only the label and the reward list multiply in.
    bus.GetExp(getExp);
    // The same limit as `stageIndex >= 500` in GetItemButton; change both together, or the list
    // and the payout disagree.
    const bool soul = s > 499 && getMonsterSoul > BigValue(0);
    if (MonsterSoulItem) MonsterSoulItem->SetActive(soul);
    if (soul) {
        if (MonsterSoulText) MonsterSoulText->SetText(DataController::FormatNumberTwo(getMonsterSoul, false));
        p.soulExp = p.soulExp + getMonsterSoul;
    }
    // Sent once, after all the gem amounts have been written.
    bus.RefreshGem(EnumManager::Gems::All);

    // A kind with no piece earned stays as it was: being away must not grant ownership.
    auto own = [&](std::vector<EquipData>& ladder, int count) {
        // An index outside the list grants nothing, so a stage without a matching piece cannot
        // write past the end.
        if (count < 1 || equipIndex < 0 || equipIndex >= static_cast<int>(ladder.size())) return;
        auto& entry = ladder[static_cast<std::size_t>(equipIndex)];
        entry.isOwn = true;
        entry.itemCount += count;
    };
    own(p.HatDatas, getHatCount);
    own(p.GloveDatas, getGloveCount);
    own(p.RobeDatas, getRobeCount);

    // Comes after the last change to the player data; anything added to the payout belongs above
    // it. The text records the clamped seconds.
    if (auto* clock = TimeManager::Instance()) clock->Save("offline : " + std::to_string(n), true);
    if (Panel) Panel->SetActive(true);
    return true;
}

// Gold and experience are always written, even at zero. The soul cell is not handled here, as it
// also depends on the stage; SetRewardInfo sets it.
void OfflineManager::ShowAmounts() {
    const DataController* stats = DataController::Instance();
    const double goldRatio = stats ? stats->goldCountRatio : 1;
    const double expRatio = stats ? stats->expRatio : 1;
    if (GoldText) GoldText->SetText(DataController::FormatNumberTwo(goldCount * goldRatio, false));
    if (ExpText) ExpText->SetText(DataController::FormatNumberTwo(getExp * expRatio, false));
    auto show = [](engine::GameObject* item, engine::Text* text, int count) {
        // A count of zero hides the cell and leaves its old text, which the next earned amount
        // overwrites.
        if (item) item->SetActive(count >= 1);
        if (text && count >= 1) text->SetText(DataController::FormatNumberTwo(count, false));
    };
    show(ReinforceStoneItem, ReinforceStoneText, stoneCount);
    show(DiceItem, DiceText, diceCount);
    show(RubyItem, RubyText, rubyCount);
    show(CostumeCoinItem, CostumeCoinText, costumeCoinCount);
}

// Kinds are handled by position, 0 hat, 1 glove, 2 robe; the arrays here and those filled in Build
// must keep that order.
void OfflineManager::ShowEquipCells() {
    static const std::array<const char*, 3> kKinds{"Hat", "Glove", "Robe"};
    const std::array<int, 3> counts{getHatCount, getGloveCount, getRobeCount};
    const std::array<const std::array<engine::GameObject*, 4>*, 3> stars{&HatStars, &GloveStars, &RobeStars};
    const std::string grade = EquipBand::Grade(equipIndex);
    for (std::size_t i = 0; i < 3; ++i) {
        if (EquipItems[i]) EquipItems[i]->SetActive(counts[i] >= 1);
        if (EquipCountText[i]) EquipCountText[i]->SetText(std::to_string(counts[i]));
        if (GradeText[i]) GradeText[i]->SetText(grade);
        if (BackgroundImage[i]) BackgroundImage[i]->SetSprite("UI/Equip/GradePanel/" + grade);
        if (BackgroundEdge[i]) BackgroundEdge[i]->SetSprite("UI/Equip/GradePanel/" + grade + "_frame");
        if (EquipImage[i]) EquipImage[i]->SetSprite(EquipBand::IconPath(kKinds[i], equipIndex));
        // Sets all four stars, not just the lit ones, so those of an earlier reward go out: with
        // two stars, 0 and 1 are on, 2 and 3 off.
        for (std::size_t k = 0; k < 4; ++k)
            if (auto* star = (*stars[i])[k]) star->SetActive(static_cast<int>(k) < EquipBand::Stars(equipIndex));
    }
}

// Hands the amounts to RewardManager and closes the panel. The player data was already credited in
// SetRewardInfo, so without a RewardManager only the list is skipped.
void OfflineManager::GetItemButton() {
    auto* rewards = RewardManager::Instance();
    if (rewards) {
        const DataController* stats = DataController::Instance();
        const double goldRatio = stats ? stats->goldCountRatio : 1;
        const double expRatio = stats ? stats->expRatio : 1;
        auto& list = rewards->RewardItemDatas;
        // The list belongs to RewardManager and may still hold entries of another reward.
        list.clear();
        auto gem = [&list](const char* code, double count) {
            RewardItemData entry;
            entry.itemType = EnumManager::RewardItem::Gem;
            entry.gemType = code;
            entry.count = count;
            list.push_back(entry);
        };
        auto equip = [&list, this](const char* kind, int count) {
            if (count <= 0) return;
            RewardItemData entry;
            entry.itemType = EnumManager::RewardItem::EquipItem;
            entry.equipType = kind;
            entry.equipIndex = equipIndex;
            entry.count = count;
            list.push_back(entry);
        };
        // Gold and exp are listed even at zero; the other kinds only when something was earned.
        gem("gold", goldCount * goldRatio);
        if (stoneCount > 0) gem("reinforceStone", stoneCount);
        if (diceCount > 0) gem("dice", diceCount);
        if (rubyCount > 0) gem("ruby", rubyCount);
        if (costumeCoinCount > 0) gem("costume_coin", costumeCoinCount);
        gem("exp", getExp * expRatio);
        // The entry's count is passed as a double, so the big number is converted and may lose its
        // low digits.
        if (stageIndex >= 500 && getMonsterSoul > BigValue(0)) gem("monsterSoul", getMonsterSoul.ToDouble());
        equip("hat", getHatCount);
        equip("glove", getGloveCount);
        equip("robe", getRobeCount);
        // Must follow the last entry, since it works on the list as filled above.
        rewards->SetRewardItem("offline_reward", false);
    }
    if (Panel) Panel->SetActive(false);
}

OfflineManager& OfflineManager::Build(engine::GameObject& panel, engine::GameObject& body) {
    using engine::UI;
    using engine::Vector2;
    // The component sits on an object of its own, not on the panel, so hiding the panel does not
    // switch the manager off.
    auto& m = engine::GameObject::Create("OfflineManager").AddComponent<OfflineManager>();
    m.Panel = &panel;
    uikit::Label("OfflineTitle", body, {0, 280}, {600, 40}, "자리를 비운 동안 획득한 보상", 26);
    m.OfflineTimeText = &uikit::Label("OfflineTimeText", body, {0, 236}, {600, 40}, "", 28);
    auto row = [&](const char* name, float y, const char* icon) -> engine::Text& {
        auto& cell = UI::NewImage(name, body, {0, y}, {560, 56}, {}, uikit::kCell);
        // The pictures in this panel are display only; turned off as raycast targets, they do not
        // catch clicks.
        cell.raycastTarget = false;
        UI::NewImage("Icon", cell.gameObject(), {-240, 0}, {44, 44}, icon).raycastTarget = false;
        return uikit::Label("Text", cell.gameObject(), {30, 0}, {460, 44}, "", 24);
    };
    m.GoldText = &row("GoldItem", 180, "Gems/Gem/gold");
    m.ExpText = &row("ExpItem", 116, "Gems/Gem/exp_icon");
    // The materials, five small cells in a row; each shown only when earned.
    auto item = [&](const char* name, int i, const char* icon, engine::GameObject*& object, engine::Text*& text) {
        // Cells 108 wide at a step of 116 run from x = -232 to 232, centred with gaps of 8.
        auto& cell = UI::NewImage(name, body, {-232 + 116 * static_cast<float>(i), 20}, {108, 108}, {}, uikit::kCell);
        cell.raycastTarget = false;
        UI::NewImage("Icon", cell.gameObject(), {0, 14}, {56, 56}, icon).raycastTarget = false;
        text = &uikit::Label("Text", cell.gameObject(), {0, -36}, {104, 28}, "", 20);
        // `object` and `text` are references to the manager's pointers, so assigning them here
        // fills its fields.
        object = &cell.gameObject();
        object->SetActive(false);
    };
    item("ReinforceStoneItem", 0, "Gems/Gem/reinforce", m.ReinforceStoneItem, m.ReinforceStoneText);
    item("DiceItem", 1, "Gems/Gem/dice", m.DiceItem, m.DiceText);
    item("RubyItem", 2, "Gems/Gem/ruby", m.RubyItem, m.RubyText);
    item("CostumeCoinItem", 3, "Gems/Gem/costume_coin", m.CostumeCoinItem, m.CostumeCoinText);
    item("MonsterSoulItem", 4, "Gems/Gem/monsterSoul", m.MonsterSoulItem, m.MonsterSoulText);
    // The pieces of hats, gloves and robes, with their grade panel, picture, stars and count.
    static const std::array<const char*, 3> kCells{"HatItem", "GloveItem", "RobeItem"};
    std::array<std::array<engine::GameObject*, 4>*, 3> stars{&m.HatStars, &m.GloveStars, &m.RobeStars};
    for (std::size_t i = 0; i < 3; ++i) {
        auto& back = UI::NewImage(kCells[i], body, {-150 + 150 * static_cast<float>(i), -130}, {130, 150}, {}, uikit::kCard);
        back.raycastTarget = false;
        // The cell's own background is the parent of edge, picture, texts and stars, so switching
        // this object off hides the whole cell.
        m.EquipItems[i] = &back.gameObject();
        m.BackgroundImage[i] = &back;
        m.BackgroundEdge[i] = &UI::NewImage("Edge", back.gameObject(), {}, {130, 150}, {}, engine::Color{1, 1, 1, 0.3f});
        m.BackgroundEdge[i]->raycastTarget = false;
        m.EquipImage[i] = &UI::NewImage("EquipImage", back.gameObject(), {0, 12}, {80, 80}, {});
        m.EquipImage[i]->raycastTarget = false;
        m.GradeText[i] = &uikit::Label("GradeText", back.gameObject(), {0, 58}, {126, 26}, "", 18);
        m.EquipCountText[i] = &uikit::Label("EquipCountText", back.gameObject(), {0, -56}, {126, 28}, "", 20);
        for (std::size_t k = 0; k < 4; ++k) {
            // Four stars at x = -30, -10, 10 and 30, centred under the picture.
            auto& star = UI::NewImage("Star" + std::to_string(k), back.gameObject(), {-30 + 20 * static_cast<float>(k), -32},
                                      {18, 18}, "UI/Common/star");
            star.raycastTarget = false;
            (*stars[i])[k] = &star.gameObject();
        }
        back.gameObject().SetActive(false);
    }
    uikit::Btn("GetItemButton", body, {0, -300}, {280, 80}, "확인", "UI/Buttons/Btn_Purple", [&m] { m.GetItemButton(); });
    // Stays hidden until SetRewardInfo has a result to show.
    panel.SetActive(false);
    return m;
}
