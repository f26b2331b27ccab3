#pragma once
// What the equipment and relic screens share: small null-safe writes (a widget the layout left
// out is simply skipped) and the builders of their labels and buttons, in one palette.

#include "core/NotificationManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <functional>
#include <string>
#include <utility>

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

inline const engine::Color kCard{0.15f, 0.16f, 0.22f, 0.96f};
inline const engine::Color kDim{0, 0, 0, 0.6f};
inline const engine::Color kLight{0.93f, 0.93f, 0.95f, 1};
inline const engine::Color kGold{1.0f, 0.85f, 0.3f, 1};

// A label that never takes a tap.
inline engine::Text& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 pos, engine::Vector2 size,
                           const std::string& text, float fontSize = 24, engine::Color color = kLight) {
    auto& t = engine::UI::NewText(name, parent, pos, size, text, fontSize);
    t.color = color;
    t.raycastTarget = false;
    return t;
}

inline engine::Button& Btn(const std::string& name, engine::GameObject& parent, engine::Vector2 pos, engine::Vector2 size,
                           const std::string& label, std::function<void()> onClick,
                           const std::string& sprite = "UI/Buttons/Btn_Disable") {
    auto& b = engine::UI::NewButton(name, parent, pos, size, label, sprite);
    if (onClick) b.onClick.AddListener(std::move(onClick));
    return b;
}

inline engine::Image* ImageOf(engine::Button& b) { return b.gameObject().GetComponent<engine::Image>(); }

// The button of a direct child of that name; none without one.
inline engine::Button* ChildButton(engine::GameObject& parent, const std::string& name) {
    for (auto* child : parent.transform().children())
        if (child->gameObject().name() == name) return child->gameObject().GetComponent<engine::Button>();
    return nullptr;
}

}  // namespace EquipWidgets
