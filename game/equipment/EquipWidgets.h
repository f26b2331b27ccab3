#pragma once
// Small null-safe writes the equipment screen's parts share: a widget the layout left out is
// simply skipped.

#include "core/NotificationManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace EquipWidgets {

inline void Toast(const std::string& text) {
    if (auto* toasts = NotificationManager::Instance()) toasts->SetNoti(text);
}
inline void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
inline void SetText(engine::Text* t, std::string text) {
    if (t) t->SetText(std::move(text));
}
inline void SetSprite(engine::Image* i, std::string path) {
    if (i) i->SetSprite(std::move(path));
}

}  // namespace EquipWidgets
