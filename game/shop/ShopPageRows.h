#pragma once
// The cells of the shop's row variants on their pages: the event package chains and the reset
// packages (package and event pages), the all-ads row (general page) and the guild rows (guild
// page), with the chains' package panels and the resets' confirmations on the popup layer.

namespace engine {
class GameObject;
}

class ShopPageRows {
public:
    static void Packages(engine::GameObject& content, engine::GameObject& popups);
    static void General(engine::GameObject& content, engine::GameObject& popups);
    static void Event(engine::GameObject& content, engine::GameObject& popups);
    static void Guild(engine::GameObject& content, engine::GameObject& popups);
};
