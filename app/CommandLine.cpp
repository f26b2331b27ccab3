/*
 * Turns the argument list into a CommandLine value and holds the help text for the same options.
 * Parse walks the arguments once from left to right; an option with a value consumes the argument
 * after it, and numbers go through two strict helpers that accept a text only when all of it is a
 * number. Parsing stops at the first problem, with a message in error and the options read so far
 * in the result, so a caller has to look at error before using what it gets.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>

namespace {
// from_chars skips no leading spaces and may stop early: for "1.5s" it succeeds but ends at the s,
// and the end-pointer check turns that into a failure. isfinite rejects "inf" and "nan", which
// from_chars reads as valid numbers.
bool ParseDouble(const std::string& text, double& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}
// "-1" fails because from_chars takes a minus sign only for signed types, and a number above the
// 64-bit range fails instead of wrapping.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

std::string CommandLine::Usage() {
    return "usage: game [options]\n"
           "  --headless        no window\n"
           "  --fast            headless frames as fast as the CPU allows\n"
           "  --seconds N       stop after N seconds of game time\n"
           "  --data-dir DIR    where preferences and local state live\n"
           "  --seed N          the random seed\n"
           "  --server URL      the game server (else one is started on loopback)\n"
           "  --autoplay        a scripted player presses through the main road\n"
           "  --auto-login KIND guest or google: the sign-in the scripted player picks\n"
           "  --nickname NAME   the nickname the scripted player gives a new account\n"
           "  --no-growth       the scripted player leaves the growth screens alone\n"
           "  --guild-name NAME the guild the scripted player founds (else it joins one)\n"
           "  --screenshot FILE save the last frame as a PNG\n"
           "  --help            this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own ++i then lands on the next option. The value
        // is taken whatever it looks like: in "--nickname --fast" the nickname becomes "--fast".
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--fast") {
            c.fast = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--seconds") {
            const std::string* v = value("--seconds");
            if (!v) return c;
            double s;
            if (!ParseDouble(*v, s) || s < 0) {
                error = "--seconds needs a number of seconds, not '" + *v + "'";
                return c;
            }
            // Stored only after the checks, so a bad number leaves seconds unset; 0 is accepted
            // and differs from unset.
            c.seconds = s;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return c;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return c;
            }
            c.dataDir = *v;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return c;
            if (!ParseUnsigned(*v, c.seed)) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return c;
            }
            // Tells an explicit "--seed 0" from the default seed, which is 0 too.
            c.seedGiven = true;
        } else if (a == "--server") {
            const std::string* v = value("--server");
            if (!v) return c;
            if (v->empty() || v->find("://") == std::string::npos) {
                error = "--server needs an address such as http://127.0.0.1:8080/, not '" + *v + "'";
                return c;
            }
            // The stored address ends in a slash whether or not one was typed. back() needs a
            // non-empty text, which the check above ensures.
            c.server = v->back() == '/' ? *v : *v + "/";
        } else if (a == "--autoplay") {
            c.autoplay = true;
        } else if (a == "--no-growth") {
            c.noGrowth = true;
        } else if (a == "--auto-login") {
            const std::string* v = value("--auto-login");
            if (!v) return c;
            if (*v != "guest" && *v != "google") {
                error = "--auto-login needs guest or google, not '" + *v + "'";
                return c;
            }
            c.autoLogin = *v;
        } else if (a == "--nickname") {
            const std::string* v = value("--nickname");
            if (!v) return c;
            c.nickname = *v;
        } else if (a == "--guild-name") {
            const std::string* v = value("--guild-name");
            if (!v) return c;
            c.guildName = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return c;
            if (v->empty()) {
                error = "--screenshot needs a file";
                return c;
            }
            c.screenshot = *v;
        } else {
            error = "unknown option '" + a + "'";
            return c;
        }
    }
    return c;
}
