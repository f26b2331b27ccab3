#pragma once
// What the game's screens build their widgets from: the palette of the dark panels and the two
// small builders every screen wants (a caption that lets presses through, a button with its
// press handler).

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <functional>
#include <string>

namespace uikit {

inline const engine::Color kLight{0.93f, 0.93f, 0.95f, 1};    // text on dark panels
inline const engine::Color kDark{0.2f, 0.2f, 0.25f, 1};       // text on light buttons
inline const engine::Color kCell{0.16f, 0.17f, 0.24f, 0.95f}; // a row or cell
inline const engine::Color kCard{0.15f, 0.16f, 0.22f, 0.96f}; // an item card or side window
inline const engine::Color kWindow{0.12f, 0.13f, 0.19f, 0.98f};
inline const engine::Color kDim{0, 0, 0, 0.6f};                // behind a window
inline const engine::Color kSale{0.85f, 0.2f, 0.25f, 1};

inline engine::Text& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& text, float fontSize,
                           engine::Color color = kLight) {
    return engine::UI::NewLabel(name, parent, pos, size, text, fontSize, color);
}

inline engine::Button& Btn(const std::string& name, engine::GameObject& parent, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& label, const std::string& sprite,
                           std::function<void()> onClick) {
    auto& b = engine::UI::NewButton(name, parent, pos, size, label, sprite);
    if (onClick) b.onClick.AddListener(std::move(onClick));
    return b;
}

inline engine::Button& Btn(const std::string& name, engine::GameObject& parent, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& label, std::function<void()> onClick) {
    return Btn(name, parent, pos, size, label, std::string{}, std::move(onClick));
}

}  // namespace uikit
