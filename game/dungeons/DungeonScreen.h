#pragma once
// Builds the 던전 menu's contents (the two tabs, the key-dungeon page with its seven lobbies and
// the repeat box, the challenge page with the tower lobbies and the world boss's), and, over the dungeon maps, the result panel
// and the sweep panel.

namespace engine {
class GameObject;
}

class DungeonScreen {
public:
    // `menu`: the 던전 menu's full-screen panel; `popups`: the layer above the menus.
    static void Build(engine::GameObject& menu, engine::GameObject& popups);

private:
    static void BuildLobbies(engine::GameObject& page);
    static void BuildChallenges(engine::GameObject& page);
    static void BuildWorldBoss(engine::GameObject& page);
    static void BuildResultPanel(engine::GameObject& popups);
    static void BuildClearPanel(engine::GameObject& popups);
};
