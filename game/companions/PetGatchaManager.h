#pragma once
// The pet summon and its summon level: 200 rubies a draw, 25 levels.

#include "companions/CompanionGatcha.h"
#include "core/Singleton.h"

class PetGatchaManager : public Singleton<PetGatchaManager, CompanionGatcha> {
public:
    static const GatchaSpec kSpec;
    PetGatchaManager() : Singleton(kSpec) {}
};
