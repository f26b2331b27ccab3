/*
 * Lets the player browse stages and travel to a chosen one. The zero-based stageIndex is the
 * shared selection: the step buttons and the slider change it, then call SetStageInfo, which
 * redraws the texts, stars and images from it. Browsing leaves the player's nomalStageIndex alone;
 * MoveButton is the step that writes it, after which it hides the panel and calls
 * MapController::MoveScene. OnEnable sets the selection back to the player's current stage, so an
 * abandoned preview is not kept.
 */
#include "battle/StagePanel.h"

#include "battle/MapController.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "data/DataController.h"
#include "growth/SoulManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A widget that is not wired up is skipped, so a panel with only some of its texts still works.
void Set(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// Each grade spans four equipment numbers, except the first two, which span eight: 7 is still the
// first grade, 8 starts the second. Numbers from 36 up fall back to the first grade. SetStageInfo
// also builds sprite paths from these strings, so changing one means renaming its sprites too.
std::string StagePanel::GradeName(int e) {
    if (e < 8) return "일반";
    if (e < 16) return "고급";
    if (e < 20) return "희귀";
    if (e < 24) return "영웅";
    if (e < 28) return "전설";
    if (e < 32) return "신화";
    if (e < 36) return "초월";
    return "일반";
}

std::string StagePanel::Percent3(double value) {
    const double thousandths = std::nearbyint(value * 1000.0);   // halves to even
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f%%", thousandths / 1000.0);
    return buffer;
}

void StagePanel::OnEnable() {
    const PlayerData& pd = DataController::playerData();
    stageIndex = pd.nomalStageIndex;
    // The range is set before the value, so the value is placed on the new scale. The max keeps
    // the range from turning negative.
    if (StageSlider) {
        StageSlider->SetRange(0, static_cast<float>(std::max(pd.maxStageIndex, 0)));
        StageSlider->SetValueWithoutNotify(static_cast<float>(pd.nomalStageIndex));
    }
    SetStageInfo();
}

void StagePanel::SetStageInfo() {
    const int s = stageIndex;
    MapController* map = MapController::Instance();
    if (map) Set(StageText, map->GetStageInfo(s));
    Set(SubStageText, "( stage " + std::to_string(s + 1) + " )");
    // Written without notification, because a change event from here could lead back through
    // OnChangeStageValue into this method.
    if (StageSlider) StageSlider->SetValueWithoutNotify(static_cast<float>(s));
    Set(StageCountText, std::to_string(s + 1));
    // The two stats are crossed on purpose: the penetration to aim for comes from the monster's
    // defence, and the defence to aim for from its penetration.
    Set(RecommendStatInfoText, "권장 관통력 : " + DataController::FormatNumberTwo(DataController::GetMonsterDef(s), true) +
                                   "    |    권장 방어력 : " +
                                   DataController::FormatNumberTwo(DataController::GetMonsterPenet(s), true));
    Set(GoldText, DataController::FormatNumberTwo(DataController::GetMonsterDropGold(s), true));
    Set(ReinforceStoneText, DataController::FormatNumberTwo(DataController::GetMonsterDropStone(s), true));
    Set(DiceText, DataController::FormatNumberTwo(DataController::GetMonsterDropDice(s), true));
    Set(ExpText, DataController::FormatNumberTwo(DataController::GetMonsterExp(s), true));
    DataController* dc = DataController::Instance();
    // Without a DataController instance both rates show as 0.000%.
    Set(ReinforceStoneRateText, Percent3(dc ? dc->skinAbilityDropStone : 0));
    Set(DiceRateText, Percent3(dc ? dc->skinAbilityDropDice : 0));

    // The limit is on the zero-based index, so souls first appear on the stage displayed as 501.
    // Below it the text keeps its old value, hidden with its object.
    if (MonsterSoulObject) MonsterSoulObject->SetActive(s >= 500);
    if (s >= 500) Set(MonsterSoulText, DataController::FormatNumberTwo(SoulManager::GetStageExp(s), true));

    const int e = DataController::GetEquipNum(s);
    const std::string grade = GradeName(e);
    for (engine::Text* t : GradeText) Set(t, grade);
    for (engine::Text* t : RateText) Set(t, Percent3(DataController::GetEquipRate(s)));
    // The place within a group of four gives one to four stars. Equipment number 26 gives 26 % 4 +
    // 1 = 3, so the first three star objects of each slot are lit and the fourth is switched off.
    const int stars = e % 4 + 1;
    for (auto* slot : {&HatStars, &GloveStars, &RobeStars})
        for (std::size_t i = 0; i < slot->size(); ++i)
            if ((*slot)[i]) (*slot)[i]->SetActive(static_cast<int>(i) < stars);
    for (engine::Image* image : BackgroundImage)
        if (image) image->SetSprite("UI/Equip/GradePanel/" + grade);
    for (engine::Image* edge : BackgroundEdge)
        if (edge) edge->SetSprite("UI/Equip/GradePanel/" + grade + "_frame");
    // Below 24 four numbers share a picture, from 24 on each has its own. So 20 to 23 give picture
    // 5, 24 gives 6 and 25 gives 7, which keeps the numbering continuous.
    const int picture = e < 24 ? e / 4 : e - 18;
    static const char* kFolders[3] = {"UI/Equip/Hat/", "UI/Equip/Glove/", "UI/Equip/Robe/"};
    // kFolders and EquipImage share their order of hat, glove, robe, so the index must mean the
    // same slot in both.
    for (std::size_t i = 0; i < EquipImage.size(); ++i)
        if (EquipImage[i]) EquipImage[i]->SetSprite(kFolders[i] + std::to_string(picture));
}

void StagePanel::Toast(const std::string& text) {
    if (NotificationManager* noti = NotificationManager::Instance()) noti->SetNoti(text);
}

void StagePanel::PrevButton() {
    // At the lower end the selection stays and a toast explains why; the larger steps stop at 0
    // silently.
    if (stageIndex <= 0)
        Toast("최소 스테이지 입니다.");
    else
        --stageIndex;
    SetStageInfo();
}

void StagePanel::Prev10Button() {
    stageIndex = std::max(stageIndex - 10, 0);
    SetStageInfo();
}

void StagePanel::Prev100Button() {
    stageIndex = std::max(stageIndex - 100, 0);
    SetStageInfo();
}

void StagePanel::MinButton() {
    stageIndex = 0;
    SetStageInfo();
}

void StagePanel::NextButton() {
    if (stageIndex < DataController::playerData().maxStageIndex)
        ++stageIndex;
    else
        Toast("최대 스테이지 입니다.");
    SetStageInfo();
}

void StagePanel::Next10Button() {
    // A step past the frontier lands on it: from 95 with a maximum of 100 this gives 100, not 105.
    stageIndex = std::min(stageIndex + 10, DataController::playerData().maxStageIndex);
    SetStageInfo();
}

void StagePanel::Next100Button() {
    stageIndex = std::min(stageIndex + 100, DataController::playerData().maxStageIndex);
    SetStageInfo();
}

void StagePanel::MaxButton() {
    stageIndex = DataController::playerData().maxStageIndex;
    SetStageInfo();
}

void StagePanel::OnChangeStageValue() {
    if (!StageSlider) return;
    // The slider's float is truncated to a whole index, then clamped in case the slider's range no
    // longer matches the player's progress.
    stageIndex = std::clamp(static_cast<int>(StageSlider->value()), 0, DataController::playerData().maxStageIndex);
    SetStageInfo();
}

void StagePanel::MoveButton() {
    PlayerData& pd = DataController::playerData();
    if (stageIndex == pd.nomalStageIndex) {
        Toast("현재 스테이지 입니다.");
        return;
    }
    GameController* game = GameController::Instance();
    // While a boss monster is spawned the move is refused without a message, and the panel stays
    // open.
    if (game && game->isBossMonsterSpawn) return;
    // The target stage is stored before MoveScene is called, so whatever reads it during the move
    // finds the new stage.
    pd.nomalStageIndex = std::clamp(stageIndex, 0, pd.maxStageIndex);
    if (Panel) Panel->SetActive(false);
    if (MapController* map = MapController::Instance()) map->MoveScene(EnumManager::Maps::NomalStage);
}
