/*
 * Shows a message by storing it and then spawning a toast that reads it back. Toast is the static
 * way in, SetNoti does the work, and Create wires up the container that Content points to.
 */
#include "core/NotificationManager.h"

#include "core/ObjectPoolManager.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

void NotificationManager::SetNoti(std::string text) {
    // Stored before the spawn, because the toast copies this field when it becomes active; the
    // other order would show the previous message.
    noti_string = std::move(text);
    if (auto* pools = ObjectPoolManager::Instance()) pools->Spawn("Notification", Content);
}

void NotificationManager::Toast(std::string text) {
    if (auto* toasts = Instance()) toasts->SetNoti(std::move(text));
}

NotificationManager& NotificationManager::Create(engine::GameObject& canvas) {
    auto& rect = engine::UI::NewRect("NotificationManager", canvas, {0, 360}, {640, 400});
    auto& manager = rect.gameObject().AddComponent<NotificationManager>();
    auto& content = engine::UI::NewRect("Content", rect.gameObject(), {0, 0}, {640, 400});
    auto& layout = content.gameObject().AddComponent<engine::LayoutGroup>();
    layout.axis = engine::LayoutGroup::Axis::Vertical;
    layout.spacing = 10;
    manager.Content = &content.gameObject();
    return manager;
}
