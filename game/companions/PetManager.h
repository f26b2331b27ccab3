#pragma once
// The pet screen: the pet ladder. Which pets fight is the battle-slot panel's business
// (EquipPetPanel, opened from here for an owned pet); the wear button only moves `isUse`.

#include "companions/CollectionLadder.h"
#include "core/Singleton.h"

namespace engine {
class GameObject;
}

class PetManager : public Singleton<PetManager, CollectionLadder> {
public:
    static const LadderSpec kSpec;
    PetManager() : Singleton(kSpec) {}

    void OnClickWearButton();
    void OpenWearPanel();           // the battle-slot panel, for an owned pet

    // Pet i's picture: the first four grades share one per grade, told apart by stars.
    static int Picture(int index) { return index < 16 ? index / 4 : index - 12; }

    int& selectPetIndex = selectIndex;
    engine::GameObject* WearPanel = nullptr;
};
