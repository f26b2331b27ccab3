#pragma once
// The ranking menu's contents: the stage board with the own row, the button to the world-boss
// board and that board; the guild board behind the guild panel's button; the row templates and
// pools; the scene's RankingManager with its rank labels on the main screen and the stat panel.

namespace engine {
class GameObject;
class World;
}  // namespace engine

class RankingScreen {
public:
    static void RegisterTemplates(engine::World& world);
    // Builds into the (still empty) ranking panel; makes the scene's RankingManager. Returns the
    // world-boss board, which the back key closes before the panel.
    static engine::GameObject& Build(engine::GameObject& panel, engine::GameObject& main, engine::GameObject& statPanel);
    // The guild board and its button on the guild panel, once the guild panel has its manager.
    static void BuildGuildBoard(engine::GameObject& guildPanel);

private:
    static void AddPools();
};
