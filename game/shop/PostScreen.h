#pragma once
// The post panel's contents: the mail list, the empty-mailbox line, the claim-all button, the mail
// cell template "PostItem2" and its pool, and the mailbox that fills them.

namespace engine {
class GameObject;
class World;
}  // namespace engine

class PostScreen {
public:
    static void RegisterTemplates(engine::World& world);
    // Builds into the post panel's window `body`; the mailbox sits on `panel`, so it lists while
    // the panel is open.
    static void Build(engine::GameObject& panel, engine::GameObject& body);
};
