#pragma once
// A shared cache of game-time delays keyed by their exact length, so routines that wait in a
// loop hand the same delay object around instead of making one per wait.

#include "engine/Routine.h"

#include <map>

class Wait {
public:
    static const engine::Seconds& GetWait(float delay) {
        auto it = waitDictionary.find(delay);
        if (it == waitDictionary.end()) it = waitDictionary.emplace(delay, engine::Seconds(delay)).first;
        return it->second;
    }

private:
    // Keyed by the exact float: 0.1f and the next float above it are two entries.
    static inline std::map<float, engine::Seconds> waitDictionary;
};
