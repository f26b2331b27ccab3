#pragma once
// Puts the guide missions, the router and the red dots into the battle scene's interface: the
// mission bar on the normal-stage screen, its reward list, a lock icon and a dot on each menu
// button, and the router's links to the menu panels. The guide missions come first, so their
// unlock lists are there when the router sets up its tabs.

namespace engine {
class GameObject;
}

class GuideInterface {
public:
    // `root` is the interface's canvas, `main` the normal-stage screen, `popups` the layer
    // above the menus; the menus and their buttons are found by name below `root`.
    static void Build(engine::GameObject& root, engine::GameObject& main, engine::GameObject& popups);
};
