#include "shop/PostTab.h"

#include "core/EventManager.h"

#include "engine/GameObject.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Text.h"

void PostTab::OnEnable() {
    // Nothing while the screen is still being built: its panels are given after the component.
    if (Panels[0] && Panels[1]) Tab(tabIndex);
}

void PostTab::Tab(int index) {
    if (index < 0 || index >= static_cast<int>(Panels.size())) return;
    tabIndex = index;
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        engine::ColorUtility::TryParseHtmlString(chosen ? kChosenColor : kOtherColor, outColor);
        if (TabText[i]) TabText[i]->color = outColor;
        if (Panels[i]) Panels[i]->SetActive(chosen);
    }
    // Each mailbox lists again within its own cool-down.
    EventManager::Instance().RefreshPost();
}
