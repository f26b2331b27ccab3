#pragma once
// Boss-first gathering, shared by every skill effect and summon: bosses (layer 13) and monsters
// (layer 8) are queried apart, every boss found comes first, and the monsters follow, shuffled
// and cut to the room a limit leaves.

#include "engine/Math.h"

#include <vector>

namespace engine {
class Collider2D;
}

class SkillTargets {
public:
    static constexpr int kMonsterLayer = 8;
    static constexpr int kBossLayer = 13;
    static constexpr int kGroundLayer = 15;
    static constexpr int kDeadLayer = 7;

    // How a limit N makes room for the monsters once a boss is found.
    enum class Room {
        OneFewer,     // N - 1, however many bosses
        LessBosses,   // N minus the number of bosses
    };
    static constexpr int kNoLimit = -1;

    struct Found {
        std::vector<engine::Collider2D*> bosses;
        std::vector<engine::Collider2D*> monsters;   // in query order
    };
    static Found InBox(engine::Vector2 centre, engine::Vector2 size, float angle);
    static Found InCircle(engine::Vector2 centre, float radius);

    // The targets: all bosses, then the monsters. Without a limit the monsters keep their query
    // order; with one they are shuffled and cut to the room (none below zero).
    static std::vector<engine::Collider2D*> Gather(Found found, int limit = kNoLimit, Room room = Room::OneFewer);

    static bool IsBoss(const engine::Collider2D& c);
    static bool IsAlive(const engine::Collider2D& c);   // on layer 8 or 13
};
