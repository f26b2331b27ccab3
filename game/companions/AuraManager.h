#pragma once
// The aura screen: the aura ladder, wearing one aura and auto-wear. Its upper tab
// (`upTabIndex`) is read by the enchant shell, which shows the aura preview only on tab 0.

#include "companions/CollectionLadder.h"
#include "core/Singleton.h"

class AuraManager : public Singleton<AuraManager, CollectionLadder> {
public:
    static const LadderSpec kSpec;
    AuraManager() : Singleton(kSpec) {}

    // Wears the selected aura (every other is taken off); no save of its own.
    void OnClickWearButton();
    // Wears the owned aura with the highest index.
    void OnClickAutoWear();

    int& selectAuraIndex = selectIndex;
    int upTabIndex = 0;

private:
    void Wear(int index);
};
