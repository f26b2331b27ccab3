#pragma once
// The aura screen, as far as other screens read it: its own tab, set by its tab bar.

#include "core/Singleton.h"

class AuraManager : public Singleton<AuraManager> {
public:
    int upTabIndex = 0;
};
