#pragma once
// The time store's two panels (the one-offer panel and the list of offers held), the list cell
// template "TimePackListItem", and the store icon's button.

namespace engine {
class GameObject;
class World;
}  // namespace engine
class TimePackageManager;

class TimePackageScreen {
public:
    static void RegisterTemplates(engine::World& world);
    // Builds both panels into `popups` (hidden) and makes the icon a button that opens the store.
    static void Build(TimePackageManager& store, engine::GameObject& popups);
};
