#pragma once
// Small null-safe writes the equipment screen's parts share (a widget the layout left out is
// simply skipped), and the palette and label the equipment and summon screens are built with.

#include "core/NotificationManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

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

const engine::Color kCard{0.15f, 0.16f, 0.22f, 0.96f};
const engine::Color kLight{0.93f, 0.93f, 0.95f, 1};
const engine::Color kGold{1.0f, 0.85f, 0.3f, 1};

// A text that takes no presses.
inline engine::Text& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 pos, engine::Vector2 size,
                           const std::string& text, float fontSize = 24, engine::Color color = kLight) {
    auto& t = engine::UI::NewText(name, parent, pos, size, text, fontSize);
    t.color = color;
    t.raycastTarget = false;
    return t;
}

}  // namespace EquipWidgets
