// gameserver: the loopback stand-in for the game server, run alone.
//   gameserver [--port P] [--db FILE] [--config FILE] [--keep-alive] [--workers N] [--draw-seed N]
//              [--clock-offset SECONDS]
#include "server/Server.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// The exit code also picks the stream: help that was asked for (0) goes to standard output, the
// reminder after a mistake to standard error. The code is handed back so that main can return the
// call directly.
int Usage(int code) {
    (code == 0 ? std::cout : std::cerr)
        << "usage: gameserver [--port P] [--db FILE] [--config FILE] [--keep-alive] [--workers N]\n"
           "                  [--draw-seed N] [--clock-offset SECONDS]\n"
           "  --port P       port on 127.0.0.1 (default 8080; 0 = any free port)\n"
           "  --db FILE      SQLite database (default game.sqlite)\n"
           "  --config FILE  remote configuration, coupons and banned words (JSON; default built in)\n"
           "  --keep-alive   serve several requests per connection (the default; accepted for old scripts)\n"
           "  --workers N    requests handled at once, 1..256 (default 8; slow clients hold none)\n"
           "  --draw-seed N  seed of the summon draws (the same seed and requests give the same draws)\n"
           "  --clock-offset SECONDS\n"
           "                 run the server's clock that far ahead of the machine's (negative: behind;\n"
           "                 at most ten years either way)\n";
    return code;
}

// A decimal number in [low, high].
bool ParseNumber(std::string_view text, int low, int high, int& out) {
    // Five digits reach at most 99999, so the sum below cannot overflow an int. An empty text
    // fails here, since the loop would otherwise leave it as 0.
    if (text.empty() || text.size() > 5) return false;
    int value = 0;
    for (char c : text) {
        // A sign or a space fails here too, so "-1" is refused as a non-digit before any range is
        // looked at.
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return false;
    // Written only on success, so a refused text leaves the caller's value as it was.
    out = value;
    return true;
}

}  // namespace

// Exits with 0 after a stop signal or --help, 1 when the server throws, and 2 when the command
// line is refused. Options given later win over earlier ones, because each simply overwrites its
// field.
int main(int argc, char** argv) {
    gameserver::Options options;
    options.port = 8080;
    options.dbPath = "game.sqlite";
    // Loading the configuration happens inside this block as well, so an exception from it ends
    // like a bad argument: message, usage text, exit code 2.
    try {
        for (int i = 1; i < argc; ++i) {
            std::string_view arg = argv[i];
            auto value = [&]() -> std::string {
                // Moves i on by reference, so the loop's own ++i then steps past the value. The
                // next argument is taken whatever it looks like: "--db --port" names a database
                // "--port".
                if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
                return argv[++i];
            };
            if (arg == "--help" || arg == "-h") return Usage(0);
            if (arg == "--port") {
                if (!ParseNumber(value(), 0, 65535, options.port))
                    throw std::invalid_argument("--port needs a number 0..65535");
            } else if (arg == "--workers") {
                int workers = 0;
                if (!ParseNumber(value(), 1, 256, workers)) throw std::invalid_argument("--workers needs a number 1..256");
                options.workers = static_cast<std::size_t>(workers);
            } else if (arg == "--db") {
                options.dbPath = value();
            } else if (arg == "--draw-seed") {
                const std::string text = value();
                char* end = nullptr;
                // The conversion sets errno on overflow but does not clear it on success, so an
                // old ERANGE would refuse a good number.
                errno = 0;
                const unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
                // strtoull accepts "-1" and wraps it to a huge value, hence the test of the first
                // character. For "12x" the end pointer stops at the x, which refuses trailing
                // text.
                if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE)
                    throw std::invalid_argument("--draw-seed needs a number 0 or more");
                options.drawSeed = seed;
            } else if (arg == "--clock-offset") {
                const std::string text = value();
                char* end = nullptr;
                errno = 0;
                const long long seconds = std::strtoll(text.c_str(), &end, 10);
                // Counts every year as a leap year, 316224000 seconds in all, so that any ten
                // calendar years fit within the limit.
                constexpr long long kTenYears = 10LL * 366 * 86400;
                if (text.empty() || *end != '\0' || errno == ERANGE || seconds < -kTenYears || seconds > kTenYears)
                    throw std::invalid_argument("--clock-offset needs a whole number of seconds within ten years");
                options.clockOffset = std::chrono::seconds(seconds);
            } else if (arg == "--keep-alive") {
                options.keepAlive = true;
            } else if (arg == "--config") {
                options.config = gameserver::ServerConfig::Load(value());
            } else {
                throw std::invalid_argument("unknown argument " + std::string(arg));
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "gameserver: " << e.what() << "\n";
        return Usage(2);
    }

    // Wait for the stop signal in this thread; the server's own threads must not take it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the Server is built: a new thread inherits the mask of the thread that
    // creates it. A signal that arrives during start-up stays pending until sigwait collects it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        gameserver::Server server(options);
        int port = server.Start();
        // Prints the port Start returned, not the one asked for, because --port 0 leaves the
        // choice open. std::endl flushes, so a script reading through a pipe sees the line at
        // once.
        std::cout << "listening on 127.0.0.1:" << port << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "gameserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
