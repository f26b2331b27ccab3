#pragma once
// The six real-money buy buttons of the premium-currency page, named after their products
// ("dia_0" … "dia_5") and bound to StoreController::OnClickPurchase, ahead of the page's other
// rows; and the scene's StoreController.

namespace engine {
class GameObject;
}

class StoreButtons {
public:
    // `rows` is the page's grid of row cells.
    static void Build(engine::GameObject& rows);
};
