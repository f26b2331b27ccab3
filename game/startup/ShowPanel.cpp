#include "startup/ShowPanel.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "shop/TimePackageManager.h"
#include "startup/InterfaceLinks.h"
#include "startup/SleepManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"

#include <algorithm>

bool ShowPanel::IsMenuLocked(const std::string& key) {
    auto* game = GameController::Instance();
    if (!game || std::find(game->menuLock.begin(), game->menuLock.end(), key) == game->menuLock.end()) return false;
    InterfaceLinks::SetNoti(game->lockMessages.empty() ? std::string() : game->lockMessages[0]);
    return true;
}

void ShowPanel::Show() {
    const std::string& name = gameObject().name();
    std::string key = name == "Attendance" ? "attendance" : name == "Roulette" ? "roulette" : name == "Post" ? "post" : "";
    if (!key.empty() && IsMenuLocked(key)) return;
    InterfaceLinks::ClickSound();
    if (name == "Attendance" && InterfaceLinks::CheckLockMenu(4)) return;
    if (Panel) Panel->SetActive(true);
}

void ShowPanel::Close() {
    EventManager::Instance().CloseUI();
    if (isFullPanel) {
        if (auto* sleep = SleepManager::Instance()) sleep->EnableCamera();
        if (auto* ui = UIManager::Instance(); ui && ui->AuraObjects) ui->AuraObjects->SetActive(false);
        if (auto* offers = TimePackageManager::Instance()) offers->CheckAll();
    }
    if (Panel) Panel->SetActive(false);
    InterfaceLinks::ClickSound();
}
