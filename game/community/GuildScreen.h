#pragma once
// The guild panel's contents: the guild finder, the own-guild view with its three tabs (members,
// missions, siege), the create, edit and confirmation windows, the row templates and pools, and
// the guild controller that fills them.

#include "engine/Component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class GuildScreen {
public:
    static void RegisterTemplates(engine::World& world);
    // Builds into the (still empty) guild panel; makes the scene's GuildManager.
    static void Build(engine::GameObject& panel);
};

// The hooks of a guild page becoming active.
class GuildPanel : public engine::Component {
public:
    void OnEnable() override;
};

class GuildMemberPanel : public engine::Component {
public:
    void OnEnable() override;
};

class WaitGuildMemberPanel : public engine::Component {
public:
    void OnEnable() override;
};
