#pragma once
// The look of one day cell of the attendance boards: a button with the day, the reward's icon
// and amount, and the focus (claimable today) and completion (claimed) covers above them.

#include "core/UiKit.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"

#include <string>

namespace daycell {

// `Cell` has DayText, ItemImage, CountText, FocusPanel, CompletePanel and GetAttendanceItem().
// `under` builds what lies below the texts (a background look) before they are made.
template <class Cell, class Under>
Cell& Build(const std::string& name, engine::GameObject& parent, engine::Vector2 pos, engine::Vector2 size, Under under) {
    using engine::UI;
    auto& button = uikit::Btn(name, parent, pos, size, "", {}, {});
    engine::GameObject& o = button.gameObject();
    Cell& cell = o.AddComponent<Cell>();
    button.onClick.AddListener([&cell] { cell.GetAttendanceItem(); });
    under(cell, o);
    cell.DayText = &uikit::Label("DayText", o, {0, size.y / 2 - 16}, {size.x, 26}, "", 18);
    cell.ItemImage = &UI::NewImage("ItemImage", o, {0, 2}, {44, 44}, {});
    cell.CountText = &uikit::Label("CountText", o, {0, -size.y / 2 + 16}, {size.x, 24}, "", 16);
    cell.FocusPanel = &UI::NewImage("FocusPanel", o, {}, size, {}, engine::Color{1, 0.85f, 0.3f, 0.35f}).gameObject();
    auto& done = UI::NewImage("CompletePanel", o, {}, size, {}, engine::Color{0, 0, 0, 0.6f});
    uikit::Label("CompleteText", done.gameObject(), {}, {size.x, 40}, "완료", 22);
    cell.CompletePanel = &done.gameObject();
    for (engine::GameObject* look : {cell.FocusPanel, cell.CompletePanel})
        look->template GetComponent<engine::Image>()->raycastTarget = false;
    return cell;
}

}  // namespace daycell
