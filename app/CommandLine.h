#pragma once
// The game's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    bool fast = false;
    std::optional<double> seconds;   // game time
    std::string dataDir;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    bool help = false;
    std::string server;              // base address of the game server; empty = the embedded one
    bool autoplay = false;
    std::string autoLogin;           // "", "guest" or "google"
    std::string nickname;
    std::string guildName;           // the guild the scripted player founds; empty = join one
    bool noGrowth = false;           // the scripted player leaves the growth screens alone
    std::string screenshot;          // PNG of the last frame

    // Empty error = parsed.
    static CommandLine Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
