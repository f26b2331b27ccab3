/*
 * Switches parts of the battle interface on and off from the player record, the fetched
 * configuration and game state. Visibility changes go through Show, which ignores a null object,
 * so scene fields may stay unset. Between OnEnable and OnDisable a boss's death starts the
 * SlowMotion routine, which fades a black image out over several frames and then opens the
 * stage-clear panel.
 */
#include "startup/UIManager.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/ObjectPoolManager.h"
#include "data/DataController.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// ---- roots and panels ----------------------------------------------------------------------

void UIManager::SetMainUI(int sceneIndex) {
    // All roots go off first, so a root that was already showing is switched off and on again.
    for (auto* root : MainUI) Show(root, false);
    if (sceneIndex >= 0 && sceneIndex < static_cast<int>(MainUI.size())) Show(MainUI[static_cast<std::size_t>(sceneIndex)], true);
}

void UIManager::OpenPanel(EnumManager::UI_Panels panelEnum, bool isOpen) { Show(Panel(panelEnum), isOpen); }

engine::GameObject* UIManager::Panel(EnumManager::UI_Panels panelEnum) const {
    auto index = static_cast<int>(panelEnum);
    // The check runs on the signed value, since a negative one would turn into a huge index.
    // Callers also get null for a slot that was not set.
    if (index < 0 || index >= static_cast<int>(Panels.size())) return nullptr;
    return Panels[static_cast<std::size_t>(index)];
}

// ---- notices and banners -------------------------------------------------------------------

void UIManager::SetNotice() {
    // When notiSetting is true the notice stays hidden, whatever the configuration says.
    if (DataController::playerData().notiSetting) {
        Show(NoticePanel, false);
        return;
    }
    auto* game = GameController::Instance();
    if (game && game->configData && game->configData->check_notice == "Y") {
        if (NoticeText) NoticeText->SetText(game->configData->notice_msg);
        Show(NoticePanel, true);
    } else {
        Show(NoticePanel, false);
    }
}

void UIManager::SetHotTimePanel() {
    auto* game = GameController::Instance();
    Show(HotTimePanel, game && game->isHotTime);
}

void UIManager::SetExitPanel(const std::string& msg) {
    if (ForceExitText) ForceExitText->SetText(msg);
    Show(ForceExitPanel, true);
}

// ---- battle log ----------------------------------------------------------------------------

void UIManager::SetLog(const std::string& str) {
    if (DataController::playerData().GameLogLevel != 0) return;
    auto* pools = ObjectPoolManager::Instance();
    engine::GameObject* line = pools ? pools->Spawn("LogText", LogContents) : nullptr;
    if (!line) return;
    // A pooled line may come back at an old position among its siblings; moving it last keeps the
    // children ordered oldest first, which the trimming below relies on.
    line->transform().SetAsLastSibling();
    if (auto* text = line->GetComponentInChildren<engine::Text>()) text->SetText(str);
    // The oldest lines give way to the newest.
    if (!LogContents) return;
    // Gathered before any despawn, so the child list is not walked while the pool works on it.
    // Inactive children don't count towards the limit.
    std::vector<engine::GameObject*> shown;
    for (auto* child : LogContents->transform().children())
        if (child->gameObject().activeSelf()) shown.push_back(&child->gameObject());
    // With 8 active lines, i = 0 and 1 pass and the two oldest go, leaving 6. Adding to i rather
    // than subtracting from the size avoids unsigned wrap-around when fewer than six are shown.
    for (std::size_t i = 0; i + kLogLines < shown.size(); ++i) pools->Despawn(shown[i]);
}

// ---- alerts --------------------------------------------------------------------------------

bool UIManager::CheckLockSkill(int index) const {
    const PlayerData& record = DataController::playerData();
    auto* data = DataController::Instance();
    if (!data || index < 0 || index >= static_cast<int>(data->unlockSkillInfos.size()) ||
        index >= static_cast<int>(record.SkillDatas.size()))
        return false;
    // True means the skill can be unlocked but is not owned yet: with a _value of 100, stage 99
    // gives false and stage 100 gives true until isOwn is set.
    return record.maxStageIndex >= data->unlockSkillInfos[static_cast<std::size_t>(index)]._value &&
           !record.SkillDatas[static_cast<std::size_t>(index)].isOwn;
}

void UIManager::SetSkillAlert() {
    const auto count = DataController::playerData().SkillDatas.size();
    // Stops at the shorter list; alerts beyond the skill records keep their state.
    for (std::size_t i = 0; i < count && i < SkillAlerts.size(); ++i)
        Show(SkillAlerts[i], CheckLockSkill(static_cast<int>(i)));
}

void UIManager::SetStatAlert() {
    const PlayerData& record = DataController::playerData();
    Show(SoulStatAlert, record.maxStageIndex >= 500 && !record.isOpenStatPanel);
}

// ---- stage-clear fade ----------------------------------------------------------------------

void UIManager::SetStageClearPanel() { StartCoroutine(SlowMotion()); }

engine::Routine UIManager::SlowMotion() {
    // Without the image the routine ends here, and the panel is not opened either.
    if (!BlackBackround) co_return;
    float alpha = 1;
    BlackBackround->color = engine::Color::black();
    Show(&BlackBackround->gameObject(), true);
    // Half the opacity per second of game time, one fixed step at a time: two seconds.
    while (alpha > 1e-6f) {
        alpha = std::max(0.0f, alpha - 0.5f * engine::Clock::kFixedDeltaTime);
        BlackBackround->SetAlpha(alpha);
        co_await engine::NextFixedStep();
    }
    BlackBackround->SetAlpha(0);
    Show(&BlackBackround->gameObject(), false);
    co_await engine::Seconds(0.5f);
    OpenPanel(EnumManager::UI_Panels::StageClearPanel, true);
}

// ---- lifecycle -----------------------------------------------------------------------------

void UIManager::Start() {
    const std::string& nickname = DataController::playerData().nickname;
    if (NicknameText) NicknameText->SetText(nickname);
    if (StatNicknameText) StatNicknameText->SetText(nickname);
}

// OnDisable must name the same object and method to undo this registration.
void UIManager::OnEnable() { EventManager::BossMonsterDieEvent.Add(this, &UIManager::SetStageClearPanel); }

void UIManager::OnDisable() { EventManager::BossMonsterDieEvent.Remove(this, &UIManager::SetStageClearPanel); }

void UIManager::Show(engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}
