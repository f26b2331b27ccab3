/*
 * Answers a click with a toast, or does nothing when the scene has no notification manager.
 */
#include "core/PrepareButton.h"

#include "core/NotificationManager.h"

void PrepareButton::OnClick() {
    if (auto* noti = NotificationManager::Instance()) noti->SetNoti("준비중 입니다.");
}
