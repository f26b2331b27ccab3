#pragma once
// The tab bars of the aura and pet screens. Option tabs are equipment-style tabs; the upper
// tabs switch the screen's panels, and the aura's also keeps `AuraManager::upTabIndex` and shows
// the aura preview on its first tab only. The option strips hide their awakening tab as the
// equipment strip does, from the first soul entry on.

#include "equipment/EquipOptionTab.h"
#include "equipment/EquipOptionTabManager.h"

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

class AuraOptionTab : public EquipOptionTab {};
class PetOptionTab : public EquipOptionTab {};

class CollectionTab : public EquipOptionTab {
public:
    void SetTabInfo(int selectIndex);   // stores it and shows the look
    int selectedIndex = 0;
};
class AuraTab : public CollectionTab {};
class PetTab : public CollectionTab {};

class CollectionTabManager : public engine::Component {
public:
    virtual void OnClickTab(int index);   // panel j shows exactly when j == index
    std::vector<CollectionTab*> Tabs;
    std::vector<engine::GameObject*> Panels;
};

class AuraTabManager : public CollectionTabManager {
public:
    void OnClickTab(int index) override;
    engine::GameObject* AuraImage = nullptr;
};
class PetTabManager : public CollectionTabManager {};

class AuraOptionTabManager : public EquipOptionTabManager {
public:
    AuraOptionTabManager() { noAwakeningFrom = 28; }
};
class PetOptionTabManager : public EquipOptionTabManager {
public:
    PetOptionTabManager() { noAwakeningFrom = 28; }
};
