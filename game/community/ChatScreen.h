#pragma once
// The chat of the battle interface: the bar with its panel (two channel toggles, two list views,
// the input), the block prompt, the row template "NomalChatItem" and its pool, and the cloud
// chat panel, which the scene holds switched off.

namespace engine {
class GameObject;
class World;
}  // namespace engine

class ChatScreen {
public:
    static void RegisterTemplates(engine::World& world);
    // Builds the bar under the normal stage's interface and the prompt under the popups; makes
    // the scene's ChatViewScript and (switched off) its ChatManager.
    static void Build(engine::GameObject& main, engine::GameObject& popups);
};
