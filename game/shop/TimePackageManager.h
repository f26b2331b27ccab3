#pragma once
// The time store: time-limited offers made when a growth track reaches its goal.

#include "core/Singleton.h"

class TimePackageManager : public Singleton<TimePackageManager> {
public:
    // The dice and the hextech-potion offer checks, in that order.
    void CheckAll();
    void CheckDice();
    void CheckHextechPotion();

    int checks = 0;   // how many times CheckAll ran in this scene
};
