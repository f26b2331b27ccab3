#pragma once
// The layout of the costume screen on its full-screen panel: the sheet tabs over the four costume
// lists, the summary, the preview character with its aura effects and the apply button, the
// skin picker tabs over their panels, and the detail and reset windows.

namespace engine {
class GameObject;
}
class CostumeManager;

namespace CostumeScreen {

// Puts the costume manager on `panel` (shown while it is built) and lays the screen out.
CostumeManager& Build(engine::GameObject& panel);

}  // namespace CostumeScreen
