#pragma once
// The relic screen and the monster collection inside the whole battle interface, on the
// equipment fixture's world (shipped sheets a test may change before Build, a record the test
// fills, saves reaching the loopback server).
//
//   RelicFixture f;  f.Build();  f.OpenRelics(1);  f.PressIn(f.relicPanel, "AdvRelicGatchaButton");

#include "EquipFixture.h"

#include "equipment/AdvRelicGatcha.h"
#include "equipment/AdvRelicItem.h"
#include "equipment/MonsterCollectItem.h"
#include "equipment/MonsterCollectManager.h"
#include "equipment/RelicGatcha.h"
#include "equipment/RelicItem.h"
#include "equipment/RelicTabManager.h"
#include "startup/Tab.h"

#include "engine/World.h"

class RelicFixture : public EquipFixture {
protected:
    void Build() {
        Record().tutorialLevel = 1000;   // past every guide mission: no tab is locked by it
        EquipFixture::Build();
        tabs = w.world().FindObjectOfType<RelicTabManager>(true);
        book = w.world().FindObjectOfType<MonsterCollectManager>(true);
        relicPanel = &tabs->gameObject();
        collectionPanel = &book->gameObject();
    }
    // The relic screen shown on a tab (a locked tab only toasts).
    void OpenRelics(int tab = 0) {
        relicPanel->SetActive(true);
        tabs->OnClickTab(tab);
        w.Step();
    }
    void OpenBook() {
        collectionPanel->SetActive(true);
        w.Step();
    }
    RelicGatcha& Nomal() { return *tabs->Panels[0]->GetComponent<RelicGatcha>(); }
    AdvRelicGatcha& Kind(int tab) { return *tabs->Panels[static_cast<std::size_t>(tab)]->GetComponent<AdvRelicGatcha>(); }
    AdvRelicItem& Row(int tab, int relic) { return *Kind(tab).RelicItems[static_cast<std::size_t>(relic)]; }
    MonsterCollectItem& Cell(int kind) { return *book->items[static_cast<std::size_t>(kind)]; }

    engine::GameObject& In(engine::GameObject* root, const std::string& name) {
        engine::GameObject* o = Below(&root->transform(), name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool PressIn(engine::GameObject* root, const std::string& name) {
        auto* b = In(root, name).GetComponent<engine::Button>();
        return b && b->Press();
    }
    bool PressIn(engine::GameObject& root, const std::string& name) { return PressIn(&root, name); }

    RelicTabManager* tabs = nullptr;
    MonsterCollectManager* book = nullptr;
    engine::GameObject* relicPanel = nullptr;
    engine::GameObject* collectionPanel = nullptr;
};
