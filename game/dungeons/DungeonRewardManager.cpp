/*
 * Runs the end of a fight: opens the result panel, pays the rewards, moves the player's progress
 * and leaves the map by button or countdown. SetDungeonResult and SetWorldBossResult both pass
 * through Begin, which admits one result and clears the panel, and both finish by starting the
 * countdown. Between these, the clear step for the current map pays from the row just played and
 * then advances the index in the player data, so titles and rewards must be read first. keyCount
 * carries the decision to the countdown: above zero, and with the repeat setting on, it presses
 * next, otherwise exit. duaringMoveScene lets one departure through.
 */
#include "dungeons/DungeonRewardManager.h"
// Sections: results · clear steps · countdown · buttons

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonAutoToggle.h"
#include "dungeons/DungeonRewardItem.h"
#include "dungeons/KeyDungeons.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

using Maps = EnumManager::Maps;

namespace {

void Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void UISound(int index, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->UISound(index, volume);
}

void Guide(const std::string& type) {
    if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount(type, 1);
}

// Only the second part is coloured; a space separates it from the first, as in a tower's name
// followed by its floor.
std::string Colored(const std::string& before, const std::string& inside) {
    return before + " <color=#CD97FF>" + inside + "</color>";
}

}  // namespace

// ---- results ---------------------------------------------------------------------------------

bool DungeonRewardManager::Begin() {
    // Guards the payout as well as the panel: a second call would credit rewards and advance
    // progress again.
    if (resultShown_) {
        engine::Debug::LogWarning("dungeon result: a second result in this scene is ignored");
        return false;
    }
    resultShown_ = true;
    // Zero means leaving at the end of the countdown. The clear steps raise it when another run is
    // possible; a failure, a promotion trial and a world boss leave it at zero.
    keyCount = 0;
    Show(ResultPanel, true);
    // Cells and key icons all start hidden, so what is visible afterwards is what this result has
    // shown.
    for (DungeonRewardItem* cell : DungeonRewardItems)
        if (cell) cell->gameObject().SetActive(false);
    for (engine::GameObject* icon : KeyIcons) Show(icon, false);
    return true;
}

// Every row is counted without stopping at the first unbeaten one, so the result fits as a row
// index when the hit points rise down the sheet. With hit points 100, 200 and 400 the limits are
// 300, 600 and 1200: a score of 700 beats two rows and gives tier 1. The comparison is strict, so
// exactly 600 beats just the first row and gives tier 0.
int DungeonRewardManager::WorldBossTier(const BigValue& score) {
    int beaten = 0;
    for (const WorldBossInfoObj& row : GameData::tables().worldBossInfo)
        if (DataController::GetMonsterHp(row.abilityIndex, true) * BigValue(3) < score) ++beaten;
    return beaten - 1;
}

void DungeonRewardManager::SetDungeonResult(bool isClear) {
    if (!Begin()) return;
    ++results;
    if (isClear) ++clears;
    const GameController* game = GameController::Instance();
    const Maps map = game ? game->nowMap : Maps::NomalStage;
    const PlayerData& pd = DataController::playerData();
    const GameData::Tables& sheets = GameData::tables();

    // The title is built before the clear steps run, because they advance the very indexes it is
    // read from. Built later, it would name the next level instead of the one just played.
    if (const KeyDungeon* d = KeyDungeons::ByMap(map)) {
        const int level = KeyDungeons::Level(d->slot, KeyDungeons::EntryRow(d->slot));
        SetText(ResultInfoText, Colored(d->resultTitle, std::to_string(level) + "단계"));
    } else if (map == Maps::InfinityTower) {
        // Past the end of the sheet there is no row, and the title falls back to level 0.
        const TowerInfoObj* row = KeyDungeons::RowOf(sheets.towerInfo, pd.infinityTowerIndex);
        SetText(ResultInfoText, Colored("무한의 탑", std::to_string(row ? row->level : 0) + "층"));
    } else if (map == Maps::HextechTower) {
        const HextechTowerInfoObj* row = KeyDungeons::RowOf(sheets.hextechTowerInfo, pd.infinityTowerIndex2);
        SetText(ResultInfoText, Colored("연구기지", std::to_string(row ? row->level : 0) + "단계"));
    } else if (map == Maps::PromotionMap) {
        const PromotionInfoObj* row = KeyDungeons::RowOf(sheets.promotionInfo, pd.promotionLevel);
        SetText(ResultInfoText, std::to_string(row ? row->index : 0) + "서클 <color=#CD97FF>승급전</color>");
    } else {
        engine::Debug::LogWarning("dungeon result on a map without dungeon results: " +
                                  std::to_string(static_cast<int>(map)));
    }

    if (!isClear) {
        // After a failure keyCount is still 0, so the countdown leaves the map; a retry needs a
        // press of the button. No key has been spent, since that happens in KeyDungeonClear. A
        // promotion trial offers no retry here.
        if (map != Maps::PromotionMap) {
            ShowNext(true);
            SetText(NextButtonText, "재도전");
        }
        UISound(7, 0.8f);
        if (ResultAni) ResultAni->Play("Fail");
    } else {
        UISound(4, 0.8f);
        if (KeyDungeons::ByMap(map))
            KeyDungeonClear();
        else if (map == Maps::InfinityTower || map == Maps::HextechTower)
            TowerClear(map == Maps::HextechTower);
        else if (map == Maps::PromotionMap)
            PromotionClear();
    }
    // Comes after the clear steps, so rewards and progress are already in the player data when the
    // save is requested. It runs after a failure too.
    if (TimeManager* clock = TimeManager::Instance())
        clock->Save("dungeon_clear_" + std::to_string(static_cast<int>(map)), true);
    duaringMoveScene = false;
    StartCountdown();
}

void DungeonRewardManager::SetWorldBossResult(BigValue score) {
    if (!Begin()) return;
    ++results;
    const int tier = WorldBossTier(score);
    SetText(ResultInfoText, "월드보스 점수 : <color=#CD97FF>" + DataController::FormatNumberTwo(score, true) + "</color>");
    UISound(4, 0.8f);
    const std::vector<WorldBossInfoObj>& rows = GameData::tables().worldBossInfo;
    // A tier from 0 up is a valid row index, because WorldBossTier returns at most the row count
    // minus one. Tier -1 borrows the first row's goods to have an icon to show beside the 0.
    if (tier >= 0)
        ShowCell(0, rows[static_cast<std::size_t>(tier)].goods_type, rows[static_cast<std::size_t>(tier)].goods_count);
    else if (!rows.empty())
        ShowCell(0, rows[0].goods_type, 0);   // shows 0 and credits nothing
    if (ResultAni) ResultAni->Play("Clear");
    // A world boss has no next run: the button is hidden and keyCount stays 0, so the countdown
    // exits.
    ShowNext(false);
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("worldboss_play", true);
    duaringMoveScene = false;
    StartCountdown();
}

// ---- clear steps -----------------------------------------------------------------------------

void DungeonRewardManager::ShowCell(std::size_t i, const std::string& type, double count) {
    DungeonRewardItem* cell = i < DungeonRewardItems.size() ? DungeonRewardItems[i] : nullptr;
    if (!cell) {
        // Without its cell the reward is still credited.
        DungeonRewardItem credit;
        // A temporary cell has null image and text, so SetItemInfo skips the display and goes
        // straight to the credit.
        credit.SetItemInfo(type, count);
        return;
    }
    // An unknown code returns false and its cell stays hidden, as Begin left it.
    if (cell->SetItemInfo(type, count)) cell->gameObject().SetActive(true);
}

void DungeonRewardManager::ShowNext(bool visible) {
    Show(NextButtonObj, visible);
    Show(ToggleObject, visible);
    // The check box is redrawn each time the toggle appears, so it matches the setting at that
    // moment.
    if (visible) UpdateUI();
}

// Pays the row played, advances progress and entry row, spends one key and decides whether another
// run is offered. The lookup is dereferenced unchecked: SetDungeonResult calls this only after the
// same lookup has found a dungeon.
void DungeonRewardManager::KeyDungeonClear() {
    const KeyDungeon& d = *KeyDungeons::ByMap(GameController::Instance()->nowMap);
    int& entry = KeyDungeons::EntryRow(d.slot);
    // entry is a reference into the stored state and moves below; e keeps the row that was played,
    // which rewards and progress are computed from.
    const int e = entry;
    const int len = KeyDungeons::RowCount(d.slot);
    const std::vector<KeyDungeons::Reward> rewards = KeyDungeons::RewardsOf(d.slot, e);
    for (std::size_t i = 0; i < rewards.size(); ++i) ShowCell(i, rewards[i].code, rewards[i].count);

    // The last row can be played again and again but never counts as cleared.
    if (e < len - 1) {
        KeyDungeons::Progress(d) = e + 1;
        // The fast setting jumps ten rows while the target stays inside the sheet. With 100 rows,
        // e = 89 goes to 99, the last row; e = 90 fails the test, so the setting is switched off
        // and the entry goes to 91. Progress still grows to e + 1 in both cases.
        if (KeyDungeons::FastSetting(d.slot) && e + 9 < len - 1) {
            entry = e + 10;
        } else {
            KeyDungeons::SetFastSetting(d.slot, false);
            entry = e + 1;
        }
    }
    int& keys = KeyDungeons::Keys(d);
    // The key is paid on a clear, not on entry, and the count never drops below zero.
    keys = std::max(keys - 1, 0);
    keyCount = keys;

    EventManager& events = EventManager::Instance();
    events.DailyMission(5, 1);
    events.WeeklyMission(5, 1);
    events.RepeatMission(2, 1);
    events.GuildMission(7, 1);
    if (ResultAni) ResultAni->Play("Clear");
    // An empty guide type means this dungeon reports nothing to the guide. The pointer itself must
    // not be null, as its first character is read.
    if (*d.guideType) Guide(d.guideType);

    // Another run needs a key and progress short of the last row. With 100 rows, clearing row 98
    // sets progress to 99, so next is not offered even with keys left.
    if (keys >= 1 && KeyDungeons::Progress(d) < len - 1) {
        ShowNext(true);
        if (d.slot < static_cast<int>(KeyIcons.size())) Show(KeyIcons[static_cast<std::size_t>(d.slot)], true);
    } else {
        ShowNext(false);
        // Keys may remain here, so the count is reset by hand; otherwise the countdown would try
        // to move on to a next run.
        keyCount = 0;
    }
}

void DungeonRewardManager::TowerClear(bool research) {
    PlayerData& pd = DataController::playerData();
    const GameData::Tables& sheets = GameData::tables();
    // A reference into the player data: the increment below is the saved progress itself, and the
    // later comparison sees the new floor.
    int& floor = research ? pd.infinityTowerIndex2 : pd.infinityTowerIndex;
    const int floors = research ? static_cast<int>(sheets.hextechTowerInfo.size()) : static_cast<int>(sheets.towerInfo.size());
    auto pay = [this](const std::vector<std::string>& types, const std::vector<int>& counts) {
        // Types and counts are paired by position, and the shorter list ends the payout.
        for (std::size_t i = 0; i < types.size() && i < counts.size(); ++i) ShowCell(i, types[i], counts[i]);
    };
    if (floor >= 0 && floor < floors) {
        if (research) {
            const HextechTowerInfoObj& row = sheets.hextechTowerInfo[static_cast<std::size_t>(floor)];
            pay(row.goodsType, row.goods_count);
        } else {
            const TowerInfoObj& row = sheets.towerInfo[static_cast<std::size_t>(floor)];
            pay(row.goodsType, row.goods_count);
        }
        // Advances after paying, as the floor is also the index of the row being paid. With 100
        // floors, clearing index 99 moves it to 100 and no next run is offered.
        ++floor;
    } else {
        engine::Debug::LogWarning("tower clear past the last floor: nothing paid");
    }
    if (ResultAni) ResultAni->Play("Clear");
    if (floor < floors) {
        ShowNext(true);
        // Not a number of keys: towers take none, and any value above zero tells the countdown
        // that another floor follows.
        keyCount = 1;
    } else {
        ShowNext(false);
        keyCount = 0;
    }
}

// Pays the current circle's row, then raises the promotion level. It leaves keyCount at 0, so the
// countdown returns to the normal stage.
void DungeonRewardManager::PromotionClear() {
    PlayerData& pd = DataController::playerData();
    const PromotionInfoObj* row = KeyDungeons::RowOf(GameData::tables().promotionInfo, pd.promotionLevel);
    if (!row) {
        engine::Debug::LogWarning("promotion clear past the last circle: nothing paid");
        if (ResultAni) ResultAni->Play("Clear");
        return;
    }
    if (!row->goods_types.empty()) ShowCell(0, row->goods_types[0], row->goods_count);
    // A second entry is the name of a costume, not an item code, and goods_count applies to the
    // first entry alone. Without a second cell, a temporary one grants the costume with nothing
    // shown.
    if (row->goods_types.size() == 2) {
        DungeonRewardItem* cell = DungeonRewardItems.size() > 1 ? DungeonRewardItems[1] : nullptr;
        if (cell && cell->SetCostumeInfo(row->goods_types[1])) cell->gameObject().SetActive(true);
        if (!cell) DungeonRewardItem().SetCostumeInfo(row->goods_types[1]);
    }
    if (ResultAni) ResultAni->Play("Clear");
    // Raised after the payout, since the level selects the row. The stats are recomputed once more
    // because the costume's recomputation ran with the old level.
    pd.promotionLevel += 1;
    if (DataController* dc = DataController::Instance()) dc->SetAbility();
}

// ---- countdown -------------------------------------------------------------------------------

void DungeonRewardManager::StartCountdown() {
    // Stops a countdown still running, so that two of them can never both press a button.
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(RewardPanelTime());
}

engine::Routine DungeonRewardManager::RewardPanelTime() {
    // Counted in whole tenths, so thirty steps end it whatever float sums would say.
    for (int tenths = 29; tenths >= 0; --tenths) {
        // Rounds up: 29 to 21 tenths show 3, 20 to 11 show 2, 10 to 1 show 1, and 0 shows 0 for
        // the last step.
        const int seconds = (tenths + 9) / 10;   // the ceiling of the time left
        SetText(TimeCountText, std::to_string(seconds) +
                                   (keyCount > 0 ? "초 후 자동으로 이동합니다." : "초 후 자동으로 퇴장합니다."));
        co_await engine::Seconds(0.1f);
    }
    // Cleared before the button call, which would otherwise stop the very routine it is being
    // called from.
    countdown_ = 0;
    if (DataController::playerData().RepeatDungeonSetting && keyCount > 0)
        NextButton();
    else
        ExitButton();
}

// ---- buttons ---------------------------------------------------------------------------------

void DungeonRewardManager::NextButton() {
    // Enters the same map again if the run can be paid for or a floor is left. The checks come
    // before the latch and the countdown stop, so a refused press changes nothing: the countdown
    // goes on and exit still works.
    if (duaringMoveScene) return;
    GameController* game = GameController::Instance();
    if (!game) return;
    const Maps map = game->nowMap;
    const PlayerData& pd = DataController::playerData();
    const GameData::Tables& sheets = GameData::tables();
    if (const KeyDungeon* d = KeyDungeons::ByMap(map)) {
        if (KeyDungeons::Keys(*d) < 1) {
            NotificationManager::Toast("열쇠가 부족합니다.");
            return;
        }
    } else if (map == Maps::InfinityTower || map == Maps::HextechTower) {
        const bool research = map == Maps::HextechTower;
        const int floor = research ? pd.infinityTowerIndex2 : pd.infinityTowerIndex;
        const int floors = static_cast<int>(research ? sheets.hextechTowerInfo.size() : sheets.towerInfo.size());
        // The floor was already advanced by the clear, so this tests the floor to be played next.
        if (floor >= floors) {
            NotificationManager::Toast("마지막 스테이지 입니다.");
            return;
        }
    } else {
        return;
    }
    // From here on neither button acts again, so a press during the scene change cannot start a
    // second one.
    duaringMoveScene = true;
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = 0;
    game->dungeonPath.clear();
    KeyDungeons::EnterMap(map);
    if (map == Maps::InfinityTower) Guide("tower_play");
}

void DungeonRewardManager::ExitButton() {
    if (duaringMoveScene) return;
    duaringMoveScene = true;
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = 0;
    if (MapController* controller = MapController::Instance()) controller->MoveScene(Maps::NomalStage);
}

void DungeonRewardManager::OnClickCheckBox() {
    // The setting flips first, so the redraw shows the new value.
    DungeonAutoToggle::FlipSetting();
    UpdateUI();
}

void DungeonRewardManager::UpdateUI() { DungeonAutoToggle::ShowSetting(CheckBox); }
