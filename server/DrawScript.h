#pragma once
// The summon draws: "api/draw_proc.php" (equipment), "api/aura_draw_proc.php" and
// "api/pet_draw_proc.php". A request names only the stored summon experience and the number of
// draws; experience rises by one per draw and the level of e + n is read off the draw's level
// table. What differs between the draws is a DrawTable: the level table and the odds.
//
// Equipment: the request cannot know the kind, so it draws items 0-39, which every ladder has
// (the top staff and book items come from composing and level rewards). Item i has weight r^i,
// r = 0.75 + 0.2 * L / 50 for the summon level L of the experience sent: item 0 is always
// likeliest, and a higher level flattens the curve so the better items come more often; levels
// follow the staff and book table (50 levels).
//
// Aura and pet: 32 items with a fixed weight table and the level table of the kind, both from the
// server configuration.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace gameserver {

struct DrawTable {
    std::vector<int> levelExps;                          // experience of each level step
    std::function<std::vector<double>(int level)> weights;   // one per item, at a summon level

    static DrawTable Equipment();
    static DrawTable Fixed(std::vector<int> levelExps, std::vector<double> weights);
};

class DrawScript {
public:
    explicit DrawScript(std::uint64_t seed = std::random_device{}()) : DrawScript(DrawTable::Equipment(), seed) {}
    DrawScript(DrawTable table, std::uint64_t seed) : table_(std::move(table)), rng_(seed) {}
    void Reseed(std::uint64_t seed);

    // The reply body for the two query values; empty for a refused request (each given once, `draw`
    // a decimal integer >= 0, `count` one of 10, 30, 300, 3000, 30000, their sum within int range).
    std::string Draw(const std::optional<std::string>& draw, const std::optional<std::string>& count);

    int Level(long long exp) const { return LevelOf(table_.levelExps, exp); }
    static int LevelOf(const std::vector<int>& levelExps, long long exp);
    static int LevelOf(long long exp) { return LevelOf(LevelExps(), exp); }   // 0..50 on the staff and book table
    static const std::vector<int>& LevelExps();        // the staff and book table
    static constexpr int kItems = 40;                  // of the equipment draw

private:
    DrawTable table_;
    std::mutex mutex_;
    std::mt19937_64 rng_;
};

}  // namespace gameserver
