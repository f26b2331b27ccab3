#pragma once
// The shop screen: the tab bar over eight pages (0 the equipment summon, 1 the aura and pet
// summons, 4 the premium-currency shop, 6 the event shop, 7 the guild shop), the shop row cells
// of each page, the cash buy panel with its two windows and the "ShopListItem" template.

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine
class ShopItem;

class ShopScreen {
public:
    // The widgets of one shop row cell, built under a new, still inactive object: the caller adds
    // its component, hands it the widgets and activates the object.
    struct RowWidgets {
        engine::GameObject* root;
        engine::Text *Title, *ItemCountText, *LimitCountText, *PriceText, *SaleText;
        engine::Image *ItemImage, *GoodsImage;
        engine::GameObject *LimitCountPanel, *SaleTag;
        engine::Button* BuyButton;
    };
    static RowWidgets RowCell(engine::GameObject& parent, const std::string& name);
    // Hands a row cell's widgets to a shop row component.
    static void Attach(ShopItem& cell, const RowWidgets& widgets);

    static void RegisterTemplates(engine::World& world);
    // Builds into the (still empty) shop panel, whose ShopTabManager the router finds there; makes
    // the scene's PurchaseManager. `popups` holds the cash buy windows, above every panel.
    static void Build(engine::GameObject& panel, engine::GameObject& popups);
    // The page of a tab, for the screens that fill the summon pages.
    static engine::GameObject* Page(int tab);
};
