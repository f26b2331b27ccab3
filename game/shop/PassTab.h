#pragma once
// One page tab of a pass screen.

#include "engine/Component.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PassTab : public engine::Component {
public:
    void SetTitle(const std::string& text);   // both title texts
    void SetTabInfo(int selectIndex);         // the selected look exactly when it is this tab

    int index = 0;   // its page
    int selectedIndex = 0;
    engine::GameObject *Nomal = nullptr, *Select = nullptr;
    engine::Text *TitleText = nullptr, *TitleText2 = nullptr;
};
