#pragma once
// The start-up sequence's controller. Its array growth serves the loading of older records.

#include "core/Singleton.h"

#include <vector>

class Intro : public Singleton<Intro> {
public:
    // Grows `array` to `requiredSize`, keeping every stored entry where it is and giving each new
    // slot a fresh default (false, 0, or a record from its parameterless constructor). Longer
    // arrays are left as they are.
    template <class T>
    static void AdjustArraySize(std::vector<T>& array, int requiredSize) {
        if (requiredSize < 0 || array.size() >= static_cast<std::size_t>(requiredSize)) return;
        array.resize(static_cast<std::size_t>(requiredSize));
    }
};
