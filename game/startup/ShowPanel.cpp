/*
 * Opens and closes one panel on behalf of the button object it sits on. Show turns the object's
 * name into a lock key and must pass the remote lock, then for Attendance the tutorial's lock,
 * before it activates the panel. Close also puts the battle view back in order when the panel was
 * a full one. Managers reached by pointer are skipped when absent.
 */
#include "startup/ShowPanel.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/NotificationManager.h"
#include "core/SoundManager.h"
#include "shop/TimePackageManager.h"
#include "startup/SleepManager.h"
#include "startup/TutorialManager.h"
#include "startup/UIManager.h"

#include "engine/GameObject.h"

#include <algorithm>

bool ShowPanel::IsMenuLocked(const std::string& key) {
    auto* game = GameController::Instance();
    // Without a GameController nothing counts as locked, so the panel opens.
    if (!game || std::find(game->menuLock.begin(), game->menuLock.end(), key) == game->menuLock.end()) return false;
    NotificationManager::Toast(game->lockMessages.empty() ? std::string() : game->lockMessages[0]);
    return true;
}

void ShowPanel::Show() {
    const std::string& name = gameObject().name();
    std::string key = name == "Attendance" ? "attendance" : name == "Roulette" ? "roulette" : name == "Post" ? "post" : "";
    // A remotely locked menu returns before the click sound; the tutorial's lock below returns
    // after it.
    if (!key.empty() && IsMenuLocked(key)) return;
    if (auto* sound = SoundManager::Instance()) sound->ClickSound();
    if (name == "Attendance")
        if (auto* guide = TutorialManager::Instance(); guide && guide->CheckLockMenu(4)) return;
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
    if (auto* sound = SoundManager::Instance()) sound->ClickSound();
}
