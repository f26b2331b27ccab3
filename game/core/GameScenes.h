#pragma once
// The game's two scenes, built in code: 0 start-up, 1 battle.

namespace engine {
class World;
}

class GameScenes {
public:
    static constexpr int StartUp = 0;
    static constexpr int Battle = 1;

    static void Register(engine::World& world);

private:
    static void BuildStartUp();
    static void BuildBattle();
};
