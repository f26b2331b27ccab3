#pragma once
// The mail panel's tab bar: tab 0 the mailbox, tab 1 the purchase mailbox. The tab shown is kept
// while the panel is closed and shown again when it opens.

#include "engine/Component.h"
#include "engine/Math.h"

#include <array>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PostTab : public engine::Component {
public:
    static constexpr const char* kChosenColor = "#7739E2";
    static constexpr const char* kOtherColor = "#766693";

    // Shows tab `index` (0 or 1; others do nothing) and asks both mailboxes to refresh.
    void Tab(int index);

    int tabIndex = 0;
    std::array<engine::Text*, 2> TabText{};
    std::array<engine::GameObject*, 2> Panels{};
    engine::Color outColor;

    void OnEnable() override;
};
