/*
 * Runs the guide missions from the player record and one of two mission tables. The record's
 * tutorialLevel is the zero-based row of the current mission, and tutorialCount holds reported
 * progress. A report goes through CheckCount to UpdateUI, which compares progress with the goal
 * and sets isComplete; MissionComplete pays out only when that is set. A claim moves tutorialLevel
 * on and calls GetTutorialData, which loads the next row, rebinds the bar's button and ends in
 * UpdateUI. The unlock lists are separate copies of sheet rules, judged against the same
 * tutorialLevel.
 */
#include "startup/TutorialManager.h"
// Sections: creation · unlock rules · reports and progress · claims · the bar

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonRewardItem.h"
#include "startup/GemsViewer.h"
#include "startup/NavManager.h"
#include "startup/RewardManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

PlayerData& Record() { return DataController::playerData(); }

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetText(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

// The info text's one placeholder.
std::string Format(std::string text, const std::string& value) {
    // Only the first "{0}" is replaced; a text without one comes back unchanged.
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

const char* SpriteOf(const std::string& type) {
    static const std::array<std::pair<const char*, const char*>, 20> kSprites{{
        {"dia", "Gems/Gem/dia"},
        {"ruby", "Gems/Gem/ruby"},
        {"gold", "Gems/Gem/gold"},
        {"dice", "Gems/Gem/dice"},
        {"dragonExtract", "Gems/Gem/dragonExtract"},
        {"summonStone", "Gems/Gem/summon"},
        {"reinforceStone", "Gems/Gem/reinforce"},
        {"soulStone", "Gems/Gem/soul"},
        {"bossKey", "Gems/Key/bossKey"},
        {"summonKey", "Gems/Key/summonKey"},
        {"staffTicket", "Gems/Ticket/staff"},
        {"bookTicket", "Gems/Ticket/book"},
        {"hatTicket", "Gems/Ticket/hat"},
        {"gloveTicket", "Gems/Ticket/glove"},
        {"robeTicket", "Gems/Ticket/robe"},
        {"ringTicket", "Gems/Ticket/ring"},
        {"necklaceTicket", "Gems/Ticket/necklace"},
        {"earringTicket", "Gems/Ticket/earring"},
        {"skillKey", "Gems/Key/skillKey"},
        {"stoneKey", "Gems/Key/stoneKey"},
    }};
    for (const auto& [key, sprite] : kSprites)
        if (type == key) return sprite;
    // Null tells SetReward to leave the picture as it is.
    return nullptr;
}

// These three read a position past the end of a list as 0 or not owned, so a record with short
// lists still gives a progress number.
int SkillLevel(const PlayerData& pd, std::size_t i) { return i < pd.SkillDatas.size() ? pd.SkillDatas[i].level : 0; }
bool SkillOwned(const PlayerData& pd, std::size_t i) { return i < pd.SkillDatas.size() && pd.SkillDatas[i].isOwn; }
int At(const std::vector<int>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }

// The rewards of a table-1 row: the two arrays paired up to the shorter one.
std::size_t RewardCount(const NewTutorialObj& row) { return std::min(row.goodsType.size(), row.goodsCount.size()); }

}  // namespace

// ---- creation --------------------------------------------------------------------------------

const GameData::Tables& TutorialManager::Sheets() const { return sheets_ ? *sheets_ : GameData::tables(); }

void TutorialManager::Awake() { FillUnlockLists(); }

void TutorialManager::FillUnlockLists() {
    // Emptied first, so a second fill cannot double the rules. Pointers handed out by Rule are
    // invalid after this.
    for (auto* list : {&unlockDungeonInfos, &unlockMenuInfos, &unlockAbilityInfos, &unlockRelicInfos,
                       &unlockDungeonChallengeInfos})
        list->clear();
    const int table = Record().tutorialIndex;
    // The lists stay empty for an unknown table, and CheckLockMenu then treats every menu as open.
    if (table != 0 && table != 1) {
        engine::Debug::LogWarning("guide missions: unknown table " + std::to_string(table));
        return;
    }
    // Table 1 has its own rules under suffixed keys, such as "menu1" beside "menu".
    const std::string suffix = table == 1 ? "1" : "";
    const std::array<std::pair<std::string, std::vector<UnlockInfoObj>*>, 5> groups{{
        {"dungeon" + suffix, &unlockDungeonInfos},
        {"menu" + suffix, &unlockMenuInfos},
        {"ability" + suffix, &unlockAbilityInfos},
        {"relic" + suffix, &unlockRelicInfos},
        {"dungeon_challenge" + suffix, &unlockDungeonChallengeInfos},
    }};
    // Rules keep their sheet order within a list. That position is the index taken by Rule and
    // CheckLockMenu, and the one MenuLockIcons is matched by, so reordering sheet rows moves locks
    // to other menus.
    for (const UnlockInfoObj& rule : Sheets().unlockInfo)
        for (const auto& [key, list] : groups)
            if (rule.key == key) list->push_back(rule);
}

void TutorialManager::OnEnable() {
    // From here on the mission code goes by this copy, not the record's tutorialIndex; a changed
    // table takes effect at the next enable. Any value but 0 or 1 leaves the manager without a
    // mission.
    index = Record().tutorialIndex;
    tutorialLength = index == 0 ? static_cast<int>(Sheets().tutorial.size())
                     : index == 1 ? static_cast<int>(Sheets().newTutorial.size())
                                  : 0;
    GetTutorialData();
}

// ---- unlock rules ----------------------------------------------------------------------------

bool TutorialManager::IsUnlocked(const UnlockInfoObj& rule) { return Record().tutorialLevel >= rule._value - 1; }

const UnlockInfoObj* TutorialManager::Rule(const std::vector<UnlockInfoObj>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

std::string TutorialManager::LockText(int value) {
    return "가이드 미션 " + std::to_string(value) + " 이상 달성 시 잠금 해제";
}

bool TutorialManager::CheckLockMenu(int i) {
    const UnlockInfoObj* rule = Rule(unlockMenuInfos, i);
    // A missing rule, a met rule and a test build all answer "not locked" and show no toast.
    if (!rule || IsUnlocked(*rule) || GameController::IsTestBuild()) return false;
    NotificationManager::Toast(LockText(rule->_value));
    return true;
}

// ---- reports and progress --------------------------------------------------------------------

bool TutorialManager::HasMission() const {
    // With 200 rows, levels 0 to 199 have a mission; 200 means the last one was claimed.
    const int level = Record().tutorialLevel;
    if (level < 0) return false;
    if (index == 0) return level < static_cast<int>(Sheets().tutorial.size());
    if (index == 1) return level < static_cast<int>(Sheets().newTutorial.size());
    return false;
}

const std::string& TutorialManager::CurrentType() const {
    // Call only after HasMission has returned true: the row is taken without a range check.
    const auto level = static_cast<std::size_t>(Record().tutorialLevel);
    return index == 0 ? Sheets().tutorial[level].type : Sheets().newTutorial[level].type;
}

void TutorialManager::CheckCount(const std::string& type, int count) {
    // A report for another mission's type is dropped, not saved for when that mission comes up.
    if (!HasMission() || type != CurrentType()) return;
    // Types that GetMissionCount reads from the record ignore this counter. Their reports still
    // matter, because UpdateUI is what notices that the goal has been reached.
    Record().tutorialCount += count;
    UpdateUI();
}

// Gives progress in one of two ways. Missions about something the record already stores, such as a
// stage or a stat level, read that field, so earlier play counts towards them. The remaining types
// use tutorialCount, which starts from 0 after a claim.
int TutorialManager::GetMissionCount() const {
    const PlayerData& pd = Record();
    if (!HasMission()) return pd.tutorialCount;
    const std::string& type = CurrentType();
    auto is = [&type](std::string_view t) { return type == t; };
    // Matches a prefix followed by exactly one digit and returns the digit, or -1. For "skill_up_"
    // with range 0 to 2, "skill_up_2" gives 2, while "skill_up_7" and "skill_up_12" give -1.
    // Families numbered from 0 must therefore be tested with n >= 0, not n > 0.
    auto numbered = [&type](std::string_view prefix, int first, int last) -> int {
        if (type.size() != prefix.size() + 1 || type.compare(0, prefix.size(), prefix) != 0) return -1;
        const int n = type.back() - '0';
        return n >= first && n <= last ? n : -1;
    };
    if (is("stage")) return pd.maxStageIndex;
    // The record's level is one below the number the mission counts: a stored 9 is progress 10.
    if (is("level")) return pd.level + 1;
    if (is("ability_atk")) return pd.goldAttackLevel;
    if (is("ability_hp")) return pd.goldHpLevel;
    if (is("ability_def")) return pd.goldDefLevel;
    if (is("ability_penet")) return pd.goldpenetLevel;
    if (is("ability_hpRegen")) return pd.goldHealLevel;
    if (int n = numbered("ability_criPer_", 1, 3); n > 0)
        return n == 1 ? pd.goldCriPerLv_1 : n == 2 ? pd.goldCriPerLv_2 : pd.goldCriPerLv_3;
    if (int n = numbered("ability_criDmg_", 1, 3); n > 0)
        return n == 1 ? pd.goldCriDmgLv_1 : n == 2 ? pd.goldCriDmgLv_2 : pd.goldCriDmgLv_3;
    if (is("promotion_level") || is("promotionDungeonClear")) return pd.promotionLevel;
    if (is("goldDungeonClear")) return pd.goldDungeonIndex;
    if (is("auraDungeonClear")) return pd.auraDungeonIndex;
    if (is("stoneDungeonClear")) return pd.stoneDungeonIndex;
    if (is("summonDungeonClear")) return pd.summonDungeonIndex;
    if (is("skillDungeonClear")) return pd.skillDungeonIndex;
    if (is("hextechDungeonClear")) return pd.hextechDungeonIndex;
    if (is("bossDungeonClear")) return pd.worldBossIndex;
    if (is("tower_clear")) return pd.infinityTowerIndex;
    if (is("hextech_tower_clear")) return pd.infinityTowerIndex2;
    if (is("summon_up")) return pd.summonSkillLevel;
    if (is("summon_promotion")) return pd.summonSkillIndex;
    if (int n = numbered("skill_up_", 0, 2); n >= 0) return SkillLevel(pd, static_cast<std::size_t>(n));
    if (int n = numbered("get_skill_", 0, 3); n >= 0) return SkillOwned(pd, static_cast<std::size_t>(n)) ? 1 : 0;
    if (int n = numbered("equip_skill_", 0, 3); n >= 0) {
        // One preset holding the skill is enough, whether or not it is the one in use.
        for (const auto* preset : {&pd.skillPreset_1, &pd.skillPreset_2, &pd.skillPreset_3})
            if (std::find(preset->begin(), preset->end(), n) != preset->end()) return 1;
        return 0;
    }
    if (is("skill_transcend_1")) return pd.SkillDatas.empty() ? 0 : pd.SkillDatas[0].transcendLevel;
    if (is("attendance")) return At(pd.dailyMissionCount, 0);
    static const std::array<std::string_view, 5> kGatchaRewards{"gatcha_staff_reward", "gatcha_book_reward",
                                                               "gatcha_hat_reward", "gatcha_glove_reward",
                                                               "gatcha_robe_reward"};
    // The position in the name list is also the position in getGatchaRewardLevels, so the order of
    // the names matters.
    for (std::size_t i = 0; i < kGatchaRewards.size(); ++i)
        if (is(kGatchaRewards[i])) return At(pd.getGatchaRewardLevels, i);
    return pd.tutorialCount;
}

// ---- claims ----------------------------------------------------------------------------------

void TutorialManager::ClaimedNewLevel(int bossLevel) {
    PlayerData& pd = Record();
    // Progress belongs to a single mission; left in place, it would count towards the next one.
    pd.tutorialCount = 0;
    pd.tutorialLevel += 1;
    // bossLevel is compared with the level just reached. Going from 94 to 95 with bossLevel 95
    // runs the steps below once; other claims return here.
    if (pd.tutorialLevel != bossLevel) return;
    // The fast-stage mission comes next: the player must be free to leave the boss.
    GameController* game = GameController::Instance();
    if (game && game->isBossMonsterSpawn) {
        if (MapController* map = MapController::Instance()) map->RunBoss();
    } else {
        pd.isAutoBoss = false;
        EventManager::Instance().ChangeAutoBoss();
    }
}

void TutorialManager::SingleClaim(int bossLevel) {
    if (!HasMission()) return;
    // Taken before ClaimedNewLevel raises the level; read afterwards, it would pay out the next
    // mission's reward.
    const auto level = static_cast<std::size_t>(Record().tutorialLevel);
    std::vector<RewardItemData> rewards;
    auto add = [&rewards](const std::string& type, double count) {
        RewardItemData entry;
        entry.itemType = EnumManager::RewardItem::Gem;
        entry.gemType = type;
        entry.count = count;
        rewards.push_back(std::move(entry));
    };
    if (index == 0) {
        const TutorialObj& row = Sheets().tutorial[level];
        add(row.goodsType, row.goodsCount);
    } else {
        const NewTutorialObj& row = Sheets().newTutorial[level];
        for (std::size_t i = 0; i < RewardCount(row); ++i) add(row.goodsType[i], row.goodsCount[i]);
    }
    // The record moves on before the popup opens, so the claim stands even when there is no
    // RewardManager.
    ClaimedNewLevel(bossLevel);
    if (RewardManager* popup = RewardManager::Instance()) {
        popup->RewardItemDatas = std::move(rewards);
        popup->SetRewardItem("tutorial_reward", true);
    }
    if (NavManager* nav = NavManager::Instance()) nav->CheckAbilityLock();
    // Comes last so that the bar shows the mission that is now current.
    GetTutorialData();
}

// Claims consecutive missions in one go for as long as the best stage meets their goals, and pays
// them as one popup. MissionComplete has already checked that a mission exists, which the first
// row access relies on.
void TutorialManager::BatchClaim() {
    PlayerData& pd = Record();
    const auto& rows = Sheets().tutorial;
    std::vector<std::pair<std::string, double>> totals;   // in the order the keys first appear
    const int first = rows[static_cast<std::size_t>(pd.tutorialLevel)].index;
    int n = 0;
    while (pd.tutorialLevel >= 0 && pd.tutorialLevel < static_cast<int>(rows.size())) {
        const TutorialObj& row = rows[static_cast<std::size_t>(pd.tutorialLevel)];
        // The first goal not yet reached ends the run; that mission stays current.
        if (pd.maxStageIndex < row.goal) break;
        // Rewards of one type are merged: rows giving 100 dia, 50 gold and 100 dia become two
        // entries, dia 200 and gold 50.
        auto it = std::find_if(totals.begin(), totals.end(), [&row](const auto& t) { return t.first == row.goodsType; });
        if (it == totals.end())
            totals.emplace_back(row.goodsType, row.goodsCount);
        else
            it->second += row.goodsCount;
        pd.tutorialLevel += 1;
        GetTutorialData();
        // Caps a batch at 100 claims. n counts the claims finished before this one, so 99 here
        // means this is the hundredth; n is set to 100 by hand because the break skips the
        // increment below.
        if (n == 99) {
            n = 100;
            break;
        }
        n += 1;
        if (pd.tutorialLevel >= tutorialLength) break;
    }
    // The last number is worked out from the count: three claims starting at mission 97 read "97 ~
    // 99", a full batch "97 ~ 196". This relies on the sheet numbering its missions without gaps.
    NotificationManager::Toast("가이드 미션 " + std::to_string(first) + " ~ " + std::to_string(first + n - 1) + " 단계를 일괄 수령했습니다.");
    std::vector<RewardItemData> rewards;
    for (const auto& [type, count] : totals) {
        RewardItemData entry;
        entry.itemType = EnumManager::RewardItem::Gem;
        entry.gemType = type;
        entry.count = count;
        rewards.push_back(std::move(entry));
    }
    // This path does not go through ClaimedNewLevel, so the counter is cleared here.
    pd.tutorialCount = 0;
    if (RewardManager* popup = RewardManager::Instance()) {
        popup->RewardItemDatas = std::move(rewards);
        popup->SetRewardItem("tutorial_reward_all", true);
    }
    if (NavManager* nav = NavManager::Instance()) nav->CheckAbilityLock();
    GetTutorialData();
}

// The claim action. isComplete is the answer of the last UpdateUI, not a fresh check, so a change
// in the record has to reach UpdateUI before it can be claimed.
void TutorialManager::MissionComplete() {
    if (!HasMission()) return;
    if (!isComplete) {
        // In table 1 an early call still refreshes the ability locks and the bar; in table 0 it
        // does nothing.
        if (index == 1) {
            if (NavManager* nav = NavManager::Instance()) nav->CheckAbilityLock();
            GetTutorialData();
        }
        return;
    }
    // Switched off first so that an effect still showing from the previous claim is activated
    // anew.
    Show(CompleteEffect, false);
    Show(CompleteEffect, true);
    if (index == 1) {
        // 93 here and 95 below are the levels at which UpdateUI turns on FastStageFinger for
        // tables 1 and 0; change them together.
        SingleClaim(93);
        return;
    }
    const TutorialObj& row = Sheets().tutorial[static_cast<std::size_t>(Record().tutorialLevel)];
    const GameController* game = GameController::Instance();
    const bool fastLocked =
        game && std::find(game->menuLock.begin(), game->menuLock.end(), "fast_mission") != game->menuLock.end();
    // Batch claiming needs a "stage" mission numbered above 96 and no "fast_mission" entry in the
    // menu locks. Without a GameController nothing is considered locked.
    if (!fastLocked && row.type == "stage" && row.index > 96)
        BatchClaim();
    else
        SingleClaim(95);
}

void TutorialManager::OpenRewardPanel() {
    // Only table 1 rows can hold several rewards, so table 0 has no list to show.
    if (index != 1 || !HasMission()) return;
    const NewTutorialObj& row = Sheets().newTutorial[static_cast<std::size_t>(Record().tutorialLevel)];
    Show(RewardPanel, true);
    SetText(PanelTitleText, "가이드 미션 " + std::to_string(row.index));
    SetText(PanelSubText, "[ " + row.path2 + " ]");
    // Slots are cleared first; otherwise a mission with two rewards would keep the third slot of
    // an earlier one.
    for (DungeonRewardItem* slot : Items)
        if (slot) slot->gameObject().SetActive(false);
    // Rewards beyond the slots are not shown.
    for (std::size_t i = 0; i < RewardCount(row) && i < Items.size(); ++i) {
        if (!Items[i]) continue;
        Items[i]->gameObject().SetActive(true);
        Items[i]->SetItemInfo2(row.goodsType[i], row.goodsCount[i]);
    }
}

// ---- the bar ---------------------------------------------------------------------------------

void TutorialManager::SetReward(const std::string& type, int count) {
    // Gold has its own number format; other rewards use the plain count.
    SetText(CountText, type == "gold" ? DataController::FormatNumberTwo(count, true) : GemsViewer::FormatN0(count));
    if (ItemImage)
        if (const char* sprite = SpriteOf(type)) ItemImage->SetSprite(sprite);
}

void TutorialManager::GetTutorialData() {
    // At most one of the two pointers is set afterwards, and the code below picks its table by
    // testing data. Both point into the sheets and own nothing.
    data = nullptr;
    data1 = nullptr;
    if (!HasMission()) {
        isComplete = false;
        Show(TutorialPanel, false);
        // Still needed without a mission, since UpdateUI also refreshes the menu lock icons.
        UpdateUI();
        return;
    }
    const auto level = static_cast<std::size_t>(Record().tutorialLevel);
    if (index == 0)
        data = &Sheets().tutorial[level];
    else
        data1 = &Sheets().newTutorial[level];
    const GameController* game = GameController::Instance();
    // Away from the normal stage only the panel is hidden. The row stays loaded and UpdateUI still
    // runs, so progress and isComplete are kept up to date.
    if (game && game->nowMap != EnumManager::Maps::NomalStage) {
        Show(TutorialPanel, false);
        UpdateUI();
        return;
    }
    Show(TutorialPanel, true);
    const int rowIndex = data ? data->index : data1->index;
    const std::string& type = data ? data->type : data1->type;
    const int goal = data ? data->goal : data1->goal;
    SetText(TitleText, "가이드 미션 " + std::to_string(rowIndex));
    std::string value = std::to_string(goal);
    // Stage missions show the map's own wording in place of the bare number; a goal of 10 asks for
    // the text of index 9. Without a map controller the number stays.
    if (type == "stage")
        if (const MapController* map = MapController::Instance()) value = map->GetStageLevelInfo(goal - 1);
    SetText(InfoText, Format(data ? data->info : data1->info, value));
    // The button is rebound on each refresh. Without this, listeners would pile up and one click
    // would also run those of earlier missions.
    if (NavButton) NavButton->onClick.RemoveAllListeners();

    auto navigate = [this](std::string path) {
        // The listener holds its own copy of the path, so it does not depend on the row staying
        // current.
        if (NavButton)
            NavButton->onClick.AddListener([path = std::move(path)] {
                if (NavManager* nav = NavManager::Instance()) nav->OpenPanel(path);
            });
    };
    if (data) {
        Show(RewardType1, true);
        Show(RewardType2, false);
        navigate(data->path);
        SetReward(data->goodsType, data->goodsCount);
    } else if (RewardCount(*data1) == 1) {
        Show(RewardType1, true);
        Show(RewardType2, false);
        navigate(data1->path);
        SetReward(data1->goodsType[0], data1->goodsCount[0]);
    } else if (RewardCount(*data1) > 1) {
        // With several rewards the click opens the reward list instead of going to the mission's
        // place.
        if (NavButton) NavButton->onClick.AddListener([this] { OpenRewardPanel(); });
        Show(RewardType2, true);
        Show(RewardType1, false);
    }
    UpdateUI();
}

void TutorialManager::UpdateUI() {
    PlayerData& pd = Record();
    const bool testBuild = GameController::IsTestBuild();
    // The icons come before the mission check so that they are also updated once the missions have
    // run out. The test is the reverse of IsUnlocked: a rule of 5 shows its icon up to level 3.
    // The loop stops at the shorter list.
    for (std::size_t i = 0; i < MenuLockIcons.size() && i < unlockMenuInfos.size(); ++i)
        Show(MenuLockIcons[i], pd.tutorialLevel + 1 < unlockMenuInfos[i]._value && !testBuild);
    if (!HasMission()) return;

    const auto level = static_cast<std::size_t>(pd.tutorialLevel);
    const TutorialObj* row0 = index == 0 ? &Sheets().tutorial[level] : nullptr;
    const NewTutorialObj* row1 = index == 1 ? &Sheets().newTutorial[level] : nullptr;
    // With infinityTowerIndex equal to the number of tower rows, the counter is set to 1 without
    // waiting for a report. It has to happen before GetMissionCount reads the counter.
    if (row0 && row0->type == "tower_play" && pd.infinityTowerIndex == static_cast<int>(Sheets().towerInfo.size()))
        pd.tutorialCount = 1;

    const int goal = row0 ? row0->goal : row1->goal;
    const int count = GetMissionCount();
    if (CountSlider) {
        // The range is set before the value so that the value is placed on the new mission's
        // scale.
        CountSlider->SetMaxValue(static_cast<float>(goal));
        CountSlider->SetValueWithoutNotify(static_cast<float>(count));
    }
    SetText(SliderText, std::to_string(count) + "/" + std::to_string(goal));
    Show(FastStageFinger, pd.tutorialLevel == (row0 ? 95 : 93));

    const std::string& path = row0 ? row0->path : row1->path;
    // Reaching the goal exactly completes the mission: 10/10 is claimable, and so is 12/10.
    if (count < goal) {
        isComplete = false;
        Show(FingerObject, false);
        Show(CompletePanel, false);
        // A single reward leaves the button as a shortcut, hidden when the path is "none". Several
        // rewards make it open the list, so the label changes to match and is always shown.
        if (row0 || RewardCount(*row1) == 1) {
            SetText(QuickMoveText, "빠른 이동 >>");
            Show(QuickMoveTextObj, path != "none");
        } else {
            SetText(QuickMoveText, "보상 확인 >>");
            Show(QuickMoveTextObj, true);
        }
    } else {
        isComplete = true;
        Show(FingerObject, true);
        Show(CompletePanel, true);
        Show(QuickMoveTextObj, false);
        // In table 0 the fast-stage finger gives way to the claim finger; in table 1 both may
        // show.
        if (row0) Show(FastStageFinger, false);
    }
}
