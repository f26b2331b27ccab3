#pragma once
// The aura screen, as far as other screens read it: its own tab, set by its tab bar.

#include "core/Singleton.h"

// Built so far: the selected upgrade tab only; the aura screen itself is not built.
class AuraManager : public Singleton<AuraManager> {
public:
    int upTabIndex = 0;
};
