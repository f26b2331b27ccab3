/*
 * Plays the whole clear sequence in one coroutine started when the panel is enabled: fill in the
 * titles, pay and advance if the stage was the frontier, count down, then ask the map for the next
 * stage. `counting_` links the coroutine with OnDisable, which takes over that last request when
 * the panel is closed early.
 */
#include "battle/StageClearPanel.h"

#include "battle/MapController.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "startup/TutorialManager.h"
#include "community/RankingManager.h"
#include "core/EventManager.h"
#include "data/DataController.h"
#include "dungeons/DungeonRewardItem.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

// Each stage adds 500 times its drop gold and the sum is taken ten times. Two stages dropping 3
// and 4 give 10 x (1500 + 2000) = 35000; a count of 0 gives 0.
double StageClearPanel::ClearGold(int stage, int count) {
    double sum = 0;
    for (int j = 0; j < count; ++j) sum += DataController::GetMonsterDropGold(stage + j) * 1000 * 0.5;
    return 10 * sum;
}

void StageClearPanel::OnEnable() {
    counting_ = true;
    if (Ani) Ani->Play("Clear");
    if (SoundManager* sound = SoundManager::Instance()) sound->UISound(4, 0.8f);
    StartCoroutine(RewardPanelTime());
}

engine::Routine StageClearPanel::RewardPanelTime() {
    // The panel is reused, so cells shown by an earlier clear are hidden first; a clear behind the
    // frontier then shows none.
    for (DungeonRewardItem* cell : RewardItems)
        if (cell) cell->gameObject().SetActive(false);
    MapController* map = MapController::Instance();
    const int count = map ? map->ClearCount() : 1;
    PlayerData& pd = DataController::playerData();
    if (TitleText) TitleText->SetText("전투 결과");
    if (InfoText && map) {
        // Has to be read before the advance below. With a maximum of 120 and a count of 10 this
        // names stage 129, the last one beaten.
        const int beaten = pd.maxStageIndex + count - 1;
        InfoText->SetText(map->GetStageTitle(beaten) + " <color=#CD97FF>" + map->GetStageLevelInfo(beaten) + "</color>");
    }
    if (pd.nomalStageIndex == pd.maxStageIndex) {
        auto cell = [this](std::size_t i, const char* type, double amount) {
            if (i >= RewardItems.size() || !RewardItems[i]) {
                // Without its cell the reward is still credited.
                DungeonRewardItem credit;
                credit.SetItemInfo(type, amount);
                return;
            }
            RewardItems[i]->SetItemInfo(type, amount);
            RewardItems[i]->gameObject().SetActive(true);
        };
        // Gold depends on the stage index, so it is worked out before the index moves: at stage 50
        // with a count of 10 it covers 50 to 59, and both indices then become 60. No wait comes
        // before this block, so closing the panel during the countdown cannot lose the reward.
        cell(0, "gold", ClearGold(pd.nomalStageIndex, count));
        cell(1, "ruby", 500.0 * count);
        cell(2, "dice", 500.0 * count);
        pd.nomalStageIndex += count;
        pd.maxStageIndex = pd.nomalStageIndex;
        pd.stageTimePackData.progress = pd.nomalStageIndex;
        if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("stage", 1);
        if (RankingManager* ranking = RankingManager::Instance()) ranking->UpdateStageRank();
        EventManager::Instance().RefreshGemAll();
        if (TimeManager* clock = TimeManager::Instance()) clock->Save("stage_clear", true);
    }
    time = 2;
    while (time > 0) {
        time -= 0.1f;
        if (PanelTimeText)
            PanelTimeText->SetText(std::to_string(static_cast<int>(std::ceil(time))) + "초 후에 자동으로 이동합니다.");
        co_await engine::Seconds(0.1f);
    }
    // Cleared before Close, because the OnDisable that follows would otherwise ask for the next
    // stage a second time.
    counting_ = false;
    if (MapController* m = MapController::Instance()) m->DelaySetStage();
    Close();
}

void StageClearPanel::OnDisable() {
    // Closed by hand before the countdown ended: the next stage must still start.
    if (!counting_) return;
    counting_ = false;
    MapController* map = MapController::Instance();
    if (map && map->isActiveAndEnabled()) map->DelaySetStage();
}

void StageClearPanel::Close() {
    if (UIManager* ui = UIManager::Instance(); ui && ui->Panel(EnumManager::UI_Panels::StageClearPanel) == &gameObject())
        ui->OpenPanel(EnumManager::UI_Panels::StageClearPanel, false);
    else
        gameObject().SetActive(false);
}
