/*
 * Fills the page's grid with one cell per real-money product and creates the StoreController that
 * the buttons call. A button carries only its position, which StoreController uses as an index
 * into sProductIds, so the order of the faces must match the order there.
 */
#include "shop/StoreButtons.h"

#include "core/UiKit.h"
#include "shop/StoreController.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"

#include <array>
#include <string>

namespace {

// What each product's purchase mail holds, and its price: fixed texts of the page.
struct Face {
    const char* cash;
    const char* mileage;
    const char* price;
};
// Display text only: the price sent with a receipt comes from StoreController::GetPrice, so a
// price change touches both tables. Entry 0 shows 3,300원, and dia_0 is 3300 there.
constexpr std::array<Face, 6> kFaces = {{
    {"다이아 495개", "+ 마일리지 330", "3,300원"},
    {"다이아 825개", "+ 마일리지 550", "5,500원"},
    {"다이아 1,485개", "+ 마일리지 990", "9,900원"},
    {"다이아 4,950개", "+ 마일리지 3,300", "33,000원"},
    {"다이아 8,250개", "+ 마일리지 5,500", "55,000원"},
    {"다이아 16,500개", "+ 마일리지 11,000", "110,000원"},
}};

}  // namespace

void StoreButtons::Build(engine::GameObject& rows) {
    using uikit::Label;
    engine::GameObject::Create("StoreController").AddComponent<StoreController>();
    // Built last first, each put in front, so the page reads dia_0 … dia_5 before the ruby rows.
    for (int i = static_cast<int>(kFaces.size()) - 1; i >= 0; --i) {
        const Face& face = kFaces[static_cast<std::size_t>(i)];
        const std::string id = "dia_" + std::to_string(i);
        auto& cell = engine::UI::NewImage("StoreItem_" + std::to_string(i), rows, {}, {300, 230}, {}, uikit::kCell);
        engine::GameObject& o = cell.gameObject();
        Label("Title", o, {0, 90}, {280, 36}, face.cash, 24);
        engine::UI::NewImage("ItemImage", o, {0, 30}, {80, 80}, "UI/Shop/" + id).raycastTarget = false;
        Label("BonusText", o, {0, -18}, {280, 30}, face.mileage, 22);
        // The controller is looked up at press time, not captured, so a press while none exists
        // does nothing.
        auto& buy = uikit::Btn(id, o, {0, -90}, {260, 50}, "", [i] {
            if (StoreController* store = StoreController::Instance()) store->OnClickPurchase(i);
        });
        Label("PriceText", buy.gameObject(), {}, {240, 44}, face.price, 24, uikit::kDark);
        o.transform().SetAsFirstSibling();
    }
}
