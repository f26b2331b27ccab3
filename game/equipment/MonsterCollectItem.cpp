/*
 * Runs one row of the monster book: it derives level, progress and bonus from two lists in the
 * player's record and paints them into the row's widgets. FirstSetting binds the row to a kind;
 * OnEnable draws it and subscribes it to the collection events, and OnDisable unsubscribes it.
 * StateOf does the arithmetic, while SetCollectionInfo shows the result and caches level, nowExp
 * and exp for the click handlers. LevelUp takes a step, both for the row's own collect button and
 * for MonsterCollectManager's ruby purchase, and then redraws the row.
 */
#include "equipment/MonsterCollectItem.h"
// Sections: the row · collecting · derived values

#include "battle/MapController.h"
#include "core/EventManager.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "equipment/MonsterCollectManager.h"
#include "equipment/RelicKind.h"
#include "startup/GemsViewer.h"
#include "startup/ShowPanel.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

namespace {

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void Set(engine::Text* t, std::string s) {
    if (t) t->SetText(std::move(s));
}
void Sprite(engine::Image* i, const char* path) {
    if (i) i->SetSprite(path);
}
void Bar(engine::Slider* s, float max, float value) {
    if (!s) return;
    s->SetRange(0, max);
    s->SetValueWithoutNotify(value);
}
// Positions outside the list, negative ones included, read as 0, so a kind the record has no entry
// for shows as locked at level 0.
int At(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
}
std::string Percent(float factor) { return GemsViewer::FormatN0((factor - 1.0f) * 100.0f); }
// Clamped before the cast because progress is a long long: 3,000,000,000 becomes 2,147,483,647
// instead of wrapping.
int ToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// ---- the row ---------------------------------------------------------------------------------

void MonsterCollectItem::FirstSetting(int kind) {
    index = kind;
    for (std::size_t i = 0; i < MonsterFigureObjects.size(); ++i) Show(MonsterFigureObjects[i], static_cast<int>(i) == kind);
    engine::GameObject* figure = kind >= 0 && kind < static_cast<int>(MonsterFigureObjects.size())
                                     ? MonsterFigureObjects[static_cast<std::size_t>(kind)]
                                     : nullptr;
    // Stays null when the kind has no figure, and SetCollectionInfo then skips the tint.
    MonsterGraphic = figure ? figure->GetComponent<engine::Image>() : nullptr;
}

void MonsterCollectItem::OnEnable() {
    SetCollectionInfo();
    EventManager::MonsterCollectEvent.Add(this, &MonsterCollectItem::SetCollectionInfo);
    EventManager::SelectCollectionEvent.Add(this, &MonsterCollectItem::SelectEvent);
}

void MonsterCollectItem::OnDisable() {
    EventManager::MonsterCollectEvent.Remove(this, &MonsterCollectItem::SetCollectionInfo);
    EventManager::SelectCollectionEvent.Remove(this, &MonsterCollectItem::SelectEvent);
}

// Reads the record afresh and ends in one of three states: locked (no experience), top, or in
// progress. The first two return early, so the code after them can count on a next step existing.
void MonsterCollectItem::SetCollectionInfo() {
    const GameData::Tables& sheets = RelicSheets();
    const auto& steps = sheets.collectionInfo;
    const PlayerData& pd = DataController::playerData();
    const int x = At(pd.monsterCollections, index);
    const State s = StateOf(x, At(pd.monsterCollectionLevels, index), steps);
    const std::string stat = index >= 0 && index < static_cast<int>(sheets.collectionStatType.size())
                                 ? sheets.collectionStatType[static_cast<std::size_t>(index)].statType
                                 : std::string();

    level = s.level;
    Set(LevelText, "Lv. " + std::to_string(s.level));
    Set(AbilityText, stat + "\n" + Percent(s.factor) + "%");
    if (x <= 0) {
        Show(Notice, false);
        Bar(ExpSlider, 1, 0);
        if (MonsterGraphic) MonsterGraphic->color = engine::Color{0, 0, 0, 1};
        Show(LockPanel, true);
        Set(LevelText, "Lv. 0");
        Set(ExpText, "");
        // The jump is offered only when the kind occurs at or below maxStageIndex: with 25, kind 1
        // gives stage 10, while kind 5 gives -1 and hides the button.
        Show(LockFastMoveButton, GetLastStageWithMonsterBefore(pd.maxStageIndex, index) >= 0);
        return;
    }
    Show(LockPanel, false);
    if (MonsterGraphic) MonsterGraphic->color = engine::Color{1, 1, 1, 1};
    engine::GameObject* next = NextAbilityText ? &NextAbilityText->gameObject() : nullptr;
    if (s.top) {
        Show(Notice, false);
        Show(CollectButton, false);
        Show(RubyCollectButton, false);
        Show(next, false);
        Bar(ExpSlider, 1, 1);
        Set(LevelText, "Lv. MAX");
        Set(ExpText, "MAX");
        return;
    }
    Show(CollectButton, true);
    Show(RubyCollectButton, true);
    Show(next, true);
    // s.top is false here, so s.level is below the number of steps and the index is valid.
    const CollectionInfoObj& step = steps[static_cast<std::size_t>(s.level)];
    nowExp = ToInt(s.progress);
    exp = s.need;
    Bar(ExpSlider, static_cast<float>(s.need), static_cast<float>(s.progress));
    Set(ExpText, std::to_string(s.progress) + " / " + std::to_string(s.need));
    // Abilities multiply rather than add: a factor of 1.1 and a next ability of 1.2 read as 10% ->
    // 32%, from 1.32.
    Set(NextAbilityText, stat + "\n" + Percent(s.factor) + "% -><color=#FDEE5A>" + Percent(s.factor * step.ability) +
                             "%</color>");
    Set(PriceText, std::to_string(step.price));
    // A step already earned greys the ruby button, as it needs no purchase; otherwise that button
    // is red only when the rubies cover the price. Only sprites change here, and the click
    // handlers make their own checks.
    if (!s.ready()) {
        Show(Notice, false);
        Sprite(CollectButtonImage, "UI/Buttons/Btn_Disable");
        Sprite(RubyCollectButtonImage, pd.gemData.ruby >= step.price ? "UI/Buttons/Btn_Red" : "UI/Buttons/Btn_Disable");
    } else {
        Show(Notice, true);
        Sprite(CollectButtonImage, "UI/Buttons/Btn_Purple");
        Sprite(RubyCollectButtonImage, "UI/Buttons/Btn_Disable");
    }
}

void MonsterCollectItem::SelectItem() {
    const PlayerData& pd = DataController::playerData();
    if (At(pd.monsterCollections, index) > 0 && level < static_cast<int>(RelicSheets().collectionInfo.size()))
        EventManager::Instance().SelectCollection(index);
}

void MonsterCollectItem::SelectEvent(int selected) {
    // The selected kind is compared in each listening row, so picking one row closes the others,
    // and picking the open row again closes it.
    isSelect = selected == index && !isSelect;
    Show(SelectPanel, isSelect);
}

void MonsterCollectItem::PlayEffect() {
    // Drops the pending timer of an earlier effect, which would otherwise hide the new one before
    // its second is up. Switching the object off and on then restarts an effect that is still
    // showing.
    CancelInvoke("EndEffect");
    Show(LevelUpEffect, false);
    Show(LevelUpEffect, true);
    Invoke("EndEffect", 1.0f, [this] { EndEffect(); });
}

void MonsterCollectItem::EndEffect() { Show(LevelUpEffect, false); }

void MonsterCollectItem::SetInfo(int newLevel, int count, int maxCount) {
    Set(LevelText, "Lv. " + std::to_string(newLevel));
    Set(ExpText, std::to_string(count) + " / " + std::to_string(maxCount));
}

// ---- collecting ------------------------------------------------------------------------------

void MonsterCollectItem::OnClickCollect() {
    if (nowExp < exp) {
        NotificationManager::Toast("도감 등록 조건이 충족되지 않았습니다.");
        return;
    }
    LevelUp();
    // LevelUp has refreshed level by now, so a step from 3 to 4 in row 5 is saved as Collect_5_4.
    if (auto* clock = TimeManager::Instance())
        clock->Save("Collect_" + std::to_string(index) + "_" + std::to_string(level), true);
}

// Does not test experience itself: OnClickCollect compares it beforehand, and the ruby purchase
// adds the step's whole cost to the record before calling.
void MonsterCollectItem::LevelUp() {
    if (ShowPanel::IsMenuLocked("collection")) return;
    PlayerData& pd = DataController::playerData();
    if (index < 0 || index >= static_cast<int>(pd.monsterCollectionLevels.size())) return;
    int& stored = pd.monsterCollectionLevels[static_cast<std::size_t>(index)];
    // Never past the highest level, whatever the last refresh showed.
    if (stored >= static_cast<int>(RelicSheets().collectionInfo.size())) return;
    stored += 1;
    SetCollectionInfo();
    isSelect = false;
    Show(SelectPanel, false);
    PlayEffect();
    // Comes after the new level is stored, so that the stats are worked out with the step
    // included.
    if (auto* dc = DataController::Instance()) dc->SetAbility();
    if (auto* guide = TutorialManager::Instance()) guide->CheckCount("monster_collection", 1);
}

void MonsterCollectItem::OpenRubyCollectPanel() {
    if (nowExp >= exp) {
        NotificationManager::Toast("이미 도감 등록 조건을 충족하였습니다.");
        return;
    }
    const auto& steps = RelicSheets().collectionInfo;
    if (level < 0 || level >= static_cast<int>(steps.size())) return;
    if (DataController::playerData().gemData.ruby < steps[static_cast<std::size_t>(level)].price) {
        NotificationManager::Toast("루비가 부족합니다.");
        return;
    }
    // Nothing is charged here; the manager's window checks the price again on confirmation.
    if (auto* book = MonsterCollectManager::Instance()) book->OpenRubyCollectPanel(index, level);
}

void MonsterCollectItem::FastMove() {
    PlayerData& pd = DataController::playerData();
    const int stage = GetLastStageWithMonsterBefore(pd.maxStageIndex, index);
    if (stage < 0) return;
    pd.nomalStageIndex = stage;
    if (auto* map = MapController::Instance()) map->MoveScene(EnumManager::Maps::NomalStage);
    if (auto* book = MonsterCollectManager::Instance()) book->ClosePanel();
}

// ---- derived values --------------------------------------------------------------------------

int MonsterCollectItem::GetMonsterIndex(int stage) { return (std::max(stage, 0) / 10) % 30; }

// Starts at the block of ten holding currentStage and goes down one block at a time: 345 with kind
// 3 tries 340 (kind 4), then 330 (kind 3), and answers 330. A target outside 0 to 29 matches no
// block, so the walk ends at -1.
int MonsterCollectItem::GetLastStageWithMonsterBefore(int currentStage, int targetMonsterIndex) {
    for (int n = (std::max(currentStage, 0) / 10) * 10; n >= 0; n -= 10)
        if (GetMonsterIndex(n) == targetMonsterIndex) return n;
    return -1;
}

// Experience is a running total, so the cost of the steps taken is subtracted to get progress.
// With costs 10, 20 and 30, experience 45 at level 2 has spent 30, leaving 15 of the 30 needed,
// and ready() is false.
MonsterCollectItem::State MonsterCollectItem::StateOf(int experience, int level, const std::vector<CollectionInfoObj>& steps) {
    State s;
    const int rows = static_cast<int>(steps.size());
    // A stored level above the table reads as the top instead of indexing past the last step.
    s.level = std::clamp(level, 0, rows);
    long long spent = 0;
    for (int k = 0; k < s.level; ++k) {
        spent += steps[static_cast<std::size_t>(k)].exp;
        s.factor *= steps[static_cast<std::size_t>(k)].ability;
    }
    s.progress = experience - spent;
    s.top = s.level >= rows;
    s.need = s.top ? 0 : steps[static_cast<std::size_t>(s.level)].exp;
    return s;
}
