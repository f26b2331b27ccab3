#pragma once
// The shop screen: the tab bar over eight pages (0 the equipment summon, 1 the aura and pet
// summons, 4 the premium-currency shop, 6 the event shop, 7 the guild shop), the shop row cells
// of each page, the cash buy panel with its two windows and the "ShopListItem" template.

namespace engine {
class GameObject;
class World;
}  // namespace engine

class ShopScreen {
public:
    static void RegisterTemplates(engine::World& world);
    // Builds into the (still empty) shop panel, whose ShopTabManager the router finds there; makes
    // the scene's PurchaseManager. `popups` holds the cash buy windows, above every panel.
    static void Build(engine::GameObject& panel, engine::GameObject& popups);
    // The page of a tab, for the screens that fill the summon pages.
    static engine::GameObject* Page(int tab);
};
