#pragma once
// The aura summon and its summon level: 150 rubies a draw, 40 levels.

#include "companions/CompanionGatcha.h"
#include "core/Singleton.h"

class AuraGatchaManager : public Singleton<AuraGatchaManager, CompanionGatcha> {
public:
    static const GatchaSpec kSpec;
    AuraGatchaManager() : Singleton(kSpec) {}
};
