#pragma once
// Marks a row object of a recycling list: the template it came from, the item it shows now,
// and whether its one-time set-up ran (a row builder calls its Init on first use only).

#include "engine/Component.h"

#include <string>

namespace engine {

class RecycledRow : public Component {
public:
    std::string templateName;
    int itemIndex = -1;
    bool initialised = false;   // set by the row builder after its first-use set-up
};

}  // namespace engine
