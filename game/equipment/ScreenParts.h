#pragma once
// The widget pieces the item-ladder screens (equipment, auras, pets) are laid out from, beside
// the shared labels and buttons: star rows, confirmation windows, item pictures, count rows, tab
// looks and list cells.

#include "equipment/EquipWidgets.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ScreenParts {

// The palette and the picture of a button are the shared ones.
using EquipWidgets::ImageOf;
using EquipWidgets::kCard;
using EquipWidgets::kDim;
using EquipWidgets::kGold;
using EquipWidgets::kLight;
inline const engine::Color kTabNomal{0.25f, 0.26f, 0.32f, 1};
inline const engine::Color kTabSelect{0.45f, 0.35f, 0.75f, 1};

// Four stars in a row, centred on `pos`.
std::vector<engine::GameObject*> StarRow(engine::GameObject& parent, engine::Vector2 pos, float size);
// A normal and a selected look over a button (the tab looks); returns {normal, selected}.
std::array<engine::GameObject*, 2> TabLooks(engine::Button& button, engine::Vector2 size);

// A window over a dimmed screen with a confirm and a cancel button; hidden.
struct Window {
    engine::GameObject* panel;
    engine::GameObject* body;
    engine::Image* confirm;
};
Window MakeWindow(const std::string& name, engine::GameObject& parent, const std::string& title, engine::Vector2 size,
                  std::function<void()> confirm, const std::string& confirmLabel = "확인");

// A small item picture with its stars, for the compose and decompose windows.
engine::Image& ItemPicture(const std::string& name, engine::GameObject& parent, engine::Vector2 pos,
                           std::vector<engine::GameObject*>& stars);
// Min, minus, plus and max buttons and the count between them.
engine::Text& CountRow(engine::GameObject& parent, float y, const std::string& prefix,
                       std::array<std::function<void()>, 4> clicks);

// The look of one list cell on `o` (a button of `size`): grade panel and frame, picture, grade
// and level labels, stars (when `stars`), copies with their bar, and the worn, lock and selection
// overlays, into a cell component with those fields.
template <class Cell>
void CellParts(Cell& cell, engine::GameObject& o, engine::Vector2 size, bool stars) {
    using engine::UI;
    cell.GradeImage = &UI::NewImage("GradeImage", o, {}, size, {}, engine::Color{0.3f, 0.3f, 0.4f, 1});
    cell.GradeFrame = &UI::NewImage("GradeFrame", o, {}, size, {}, engine::Color{1, 1, 1, 0.08f});
    cell.IconImage = &UI::NewImage("Icon", o, {0, 15}, {90, 90}, {});
    cell.GradeText = &uikit::Label("GradeText", o, {-30, 68}, {80, 26}, "", 18);
    cell.LevelText = &uikit::Label("LevelText", o, {30, 68}, {80, 26}, "", 18);
    if (stars) cell.Stars = StarRow(o, {0, -42}, 20);
    cell.CountBar = &UI::NewImage("CountBar", o, {0, -68}, {size.x - 16, 22}, {}, engine::Color{0.4f, 0.8f, 0.5f, 0.8f});
    cell.CountText = &uikit::Label("CountText", o, {0, -68}, {size.x - 16, 22}, "", 18);
    cell.UseMark = &uikit::Label("UseMark", o, {50, 40}, {30, 30}, "E", 22, kGold).gameObject();
    auto& lock = UI::NewImage("LockPanel", o, {}, size, {}, engine::Color{0, 0, 0, 0.55f});
    cell.LockPanel = &lock.gameObject();
    auto& select = UI::NewImage("SelectMark", o, {}, size, "UI/Equip/select", engine::Color{1, 0.85f, 0.3f, 0.35f});
    cell.SelectMark = &select.gameObject();
    for (engine::Image* image : {cell.GradeImage, cell.GradeFrame, cell.IconImage, cell.CountBar, &lock, &select})
        image->raycastTarget = false;
}

}  // namespace ScreenParts
