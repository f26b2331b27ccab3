#pragma once
// The 오라 menu inside the whole battle interface (the equipment fixture's world), with the aura
// and pet screens and the battle-slot panel looked up by name under the menu.
//
//   CompanionFixture f;  f.Build();  f.OwnAura(5, 0, 1);  f.OpenAura();  f.Press("AuraAutoWearButton");

#include "game/equipment/EquipFixture.h"

#include "companions/AuraManager.h"
#include "companions/CollectionItem.h"
#include "companions/CollectionTabs.h"
#include "companions/EquipPetPanel.h"
#include "companions/PetManager.h"

#include "engine/World.h"

#include <algorithm>

class CompanionFixture : public EquipFixture {
protected:
    void Build() {
        EquipFixture::Build();
        // A sibling of the equipment menu.
        panel = Below(panel->transform().parent(), "AuraPanel");
        ASSERT_NE(panel, nullptr);
        aura = panel->GetComponentInChildren<AuraManager>(true);
        pets = panel->GetComponentInChildren<PetManager>(true);
        slots = panel->GetComponentInChildren<EquipPetPanel>(true);
        upper = panel->GetComponentInChildren<AuraTabManager>(true);
        ASSERT_TRUE(aura && pets && slots && upper);
    }

    static LadderEntry& Aura(int i) { return Record().AuraDatas[static_cast<std::size_t>(i)]; }
    static LadderEntry& Pet(int i) { return Record().PetDatas[static_cast<std::size_t>(i)]; }
    static LadderEntry& Own(LadderEntry& e, int level = 0, int copies = 1) {
        e.isOwn = true;
        e.level = level;
        e.itemCount = copies;
        return e;
    }
    // The menu shown on the aura (tab 0) or pet screen (tab 1).
    void OpenAura() { OpenTab(0); }
    void OpenPets() { OpenTab(1); }
    void OpenTab(int tab) {
        panel->SetActive(false);
        panel->SetActive(true);
        upper->OnClickTab(tab);
        w.Step();
    }
    static int LitStars(const std::vector<engine::GameObject*>& stars) {
        return static_cast<int>(std::count_if(stars.begin(), stars.end(), [](auto* s) { return s->activeSelf(); }));
    }

    AuraManager* aura = nullptr;
    PetManager* pets = nullptr;
    EquipPetPanel* slots = nullptr;
    AuraTabManager* upper = nullptr;
};
