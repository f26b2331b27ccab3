#include "StopPanels.h"

#include "Widgets.h"

#include "engine/World.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
struct StopPanel {
    const char* panel;
    const char* text;   // the label under it that says why
};
// The reconnect cover first: it lies over everything else while the server cannot be reached.
constexpr StopPanel kStopPanels[] = {
    {"InternetConnectionPanel", "InfoText"},
    {"ForceExitPanel", "ForceExitText"},
    {"ErrorPanel", "Content"},
    {"NotiPanel", "Content"},
    {"LoadFailPanel", "Content"},
    {"ForceUpdatePanel", "Content"},
};
}  // namespace

std::optional<std::string> OpenStopPanelText(engine::World& world) {
    for (const StopPanel& p : kStopPanels) {
        engine::GameObject* panel = world.Find(p.panel);
        if (!panel || !panel->activeInHierarchy()) continue;
        engine::GameObject* label = FindUnder(panel->transform(), p.text);
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        return text && !text->text.empty() ? text->text : std::string(p.panel);
    }
    return std::nullopt;
}

std::string StatusValue(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') c = '_';
    return out;
}

}  // namespace app
