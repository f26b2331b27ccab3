/*
 * Builds the toast object and fills in its label. The registered template creates toasts through
 * Build; each activation then copies the manager's noti_string into the label, so a reused toast
 * shows the newest message, not the one it showed before.
 */
#include "core/Noti.h"

#include "core/NotificationManager.h"
#include "core/ObjectPoolTimer.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

void Noti::OnEnable() {
    auto* manager = NotificationManager::Instance();
    // The manager can be missing, since a scene need not show toasts, and text is null until Build
    // assigns it. The label is then left as it was.
    if (text && manager) text->text = manager->noti_string;
}

engine::GameObject& Noti::Build(engine::GameObject* parent) {
    engine::GameObject& o = engine::GameObject::Create("Notification", parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {620, 70};
    auto& back = o.AddComponent<engine::Image>();
    back.color = {0, 0, 0, 0.75f};
    back.raycastTarget = false;
    auto& label = engine::UI::NewText("Text", o, {0, 0}, {600, 60}, "", 28);
    label.raycastTarget = false;
    auto& timer = o.AddComponent<ObjectPoolTimer>();
    timer.lifeTime = kLifeTime;
    // Last, so the label exists when the first activation reads the text.
    o.AddComponent<Noti>().text = &label;
    return o;
}

void Noti::RegisterTemplate(engine::World& world) {
    world.RegisterTemplate("Notification", [](engine::GameObject* parent) -> engine::GameObject& { return Build(parent); });
}
