#pragma once
// The player's own world-boss rank, as the lobby and the ranking board ask for it: the request
// "get_dragon_my_rank.php" and the one handler of its reply. "RESET_SCORE" means a new ranking
// period: the rank, the best and the entries start again, and the record is saved at once, so
// whichever screen asks first, the reset is applied once and kept.

#include <functional>
#include <string>

class WorldBossMyRank {
public:
    static constexpr int kEntries = 10;       // entries of a ranking period
    static constexpr const char* kReset = "RESET_SCORE";

    // A get of the script with the player's nickname and account id (escaped), 10 s time-out. The reply is
    // applied when it arrives, whatever became of the screen that asked (the server answers a
    // reset only once); then `done` runs with whether it was applied.
    static void Send(std::function<void(bool applied)> done);
    // Applies a successful reply to the record; false (logged) for a reply that is neither the
    // reset nor a rank ("-" or a whole number), which changes nothing.
    static bool Apply(const std::string& reply);
};
