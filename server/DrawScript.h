#pragma once
// "api/draw_proc.php": the equipment summon's draw. The request names only the stored summon
// experience and the number of draws, so the draw cannot know the kind: it draws items 0-39,
// which every ladder has (the top staff and book items come from composing and level rewards).
//
// Odds: item i of the ladder has weight r^i, r = 0.75 + 0.2 * L / 50 for the summon level L of the
// experience sent (0.75 at level 0, 0.95 at level 50): item 0 is always likeliest, and a higher
// level flattens the curve so the better items come more often. Experience rises by one per draw;
// the level of e + n is read off the staff and book level table (50 levels).

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace gameserver {

class DrawScript {
public:
    explicit DrawScript(std::uint64_t seed = std::random_device{}()) : rng_(seed) {}
    void Reseed(std::uint64_t seed);

    // The reply body for the two query values; empty for a refused request (each given once, `draw`
    // a decimal integer >= 0, `count` one of 10, 30, 300, 3000, 30000, their sum within int range).
    std::string Draw(const std::optional<std::string>& draw, const std::optional<std::string>& count);

    static int LevelOf(long long exp);                 // 0..50 on the staff and book table
    static const std::vector<int>& LevelExps();        // experience of each level step
    static constexpr int kItems = 40;

private:
    std::mutex mutex_;
    std::mt19937_64 rng_;
};

}  // namespace gameserver
