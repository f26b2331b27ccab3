#pragma once
// Why a headless run stopped playing: the error and forced-exit panels that leave the player
// nothing to do but quit (the server unreachable or timing out, maintenance, a device change,
// an unreadable record, a sheet that failed to load, a forced update).

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

// The text of the first such panel that is open, or nothing.
std::optional<std::string> OpenStopPanelText(engine::World& world);

// The text as one status-line value: spaces and line breaks become "_".
std::string StatusValue(const std::string& text);

}  // namespace app
