/*
 * Makes small groups of widgets for the item screens and hands back pointers to the parts a caller
 * will change later. Nothing is kept between calls: the objects belong to the parent passed in,
 * and the pointers are good only while that parent lives. Names are built from the caller's name
 * or prefix, so these must differ within one screen.
 */
#include "equipment/ScreenParts.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

using engine::Color;
using engine::GameObject;
using engine::UI;
using engine::Vector2;

namespace ScreenParts {

// With size 24 around x = 0 the star centres are -36, -12, 12 and 36, and each star is 22 wide,
// which leaves a gap of 2.
std::vector<GameObject*> StarRow(GameObject& parent, Vector2 pos, float size) {
    std::vector<GameObject*> stars;
    for (int s = 0; s < 4; ++s) {
        auto& star = UI::NewImage("Star" + std::to_string(s), parent, {pos.x + (static_cast<float>(s) - 1.5f) * size, pos.y},
                                  {size - 2, size - 2}, "UI/Equip/star", kGold);
        star.raycastTarget = false;
        stars.push_back(&star.gameObject());
    }
    return stars;
}

Window MakeWindow(const std::string& name, GameObject& parent, const std::string& title, Vector2 size,
                  std::function<void()> confirm, const std::string& confirmLabel) {
    // Stretched over the parent and left a raycast target, the dim takes presses meant for the
    // screen behind the window.
    auto& dim = UI::NewImage(name, parent, {}, {}, {}, kDim);
    dim.rectTransform().Stretch();
    auto& frame = UI::NewImage("Frame", dim.gameObject(), {}, size, "UI/Panel/window", kCard);
    uikit::Label("Title", frame.gameObject(), {0, size.y / 2 - 45}, {size.x - 40, 50}, title, 32).bold = true;
    GameObject* panel = &dim.gameObject();
    // Confirm runs the caller's action and nothing more, so hiding the window is up to that
    // action; cancel hides it here.
    auto& ok = uikit::Btn(name + "Confirm", frame.gameObject(), {-110, -size.y / 2 + 60}, {190, 72}, confirmLabel, "UI/Buttons/Btn_Red", std::move(confirm));
    uikit::Btn(name + "Cancel", frame.gameObject(), {110, -size.y / 2 + 60}, {190, 72}, "취소", "UI/Buttons/Btn_Green", [panel] { panel->SetActive(false); });
    panel->SetActive(false);
    // The caller gets the confirm button's image to change its look, for instance when the action
    // isn't possible.
    return {panel, &frame.gameObject(), ImageOf(ok)};
}

engine::Image& ItemPicture(const std::string& name, GameObject& parent, Vector2 pos, std::vector<GameObject*>& stars) {
    auto& icon = UI::NewImage(name, parent, pos, {110, 110}, {});
    icon.raycastTarget = false;
    // Whatever `stars` held is replaced. The stars are children of the icon, so they are hidden
    // and moved with it.
    stars = StarRow(icon.gameObject(), {0, -68}, 24);
    return icon;
}

// `clicks` is in the order of the buttons from left to right: min, minus, plus, max. Each action
// is moved into its button, and the count label is returned for the caller to fill.
engine::Text& CountRow(GameObject& parent, float y, const std::string& prefix, std::array<std::function<void()>, 4> clicks) {
    uikit::Btn(prefix + "MinButton", parent, {-230, y}, {80, 60}, "MIN", "UI/Buttons/Btn_Green", std::move(clicks[0]));
    uikit::Btn(prefix + "MinusButton", parent, {-130, y}, {80, 60}, "-", "UI/Buttons/Btn_Green", std::move(clicks[1]));
    auto& count = uikit::Label(prefix + "CountText", parent, {0, y}, {140, 60}, "0", 30);
    uikit::Btn(prefix + "PlusButton", parent, {130, y}, {80, 60}, "+", "UI/Buttons/Btn_Green", std::move(clicks[2]));
    uikit::Btn(prefix + "MaxButton", parent, {230, y}, {80, 60}, "MAX", "UI/Buttons/Btn_Green", std::move(clicks[3]));
    return count;
}


std::array<GameObject*, 2> TabLooks(engine::Button& button, Vector2 size) {
    GameObject* nomal = &UI::NewImage("Nomal", button.gameObject(), {}, size, "UI/Tab/nomal", kTabNomal).gameObject();
    GameObject* select = &UI::NewImage("Select", button.gameObject(), {}, size, "UI/Tab/select", kTabSelect).gameObject();
    // Neither look takes raycasts, so the button under them still gets the press. Both are left
    // switched on; the caller picks one.
    for (GameObject* look : {nomal, select}) look->GetComponent<engine::Image>()->raycastTarget = false;
    return {nomal, select};
}

}  // namespace ScreenParts
