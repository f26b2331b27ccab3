/*
 * Turns a checked relative path into a file under root_ and reads it whole. LoadText relies on
 * Resolve, which calls IsSafePath before it touches the disk; a refused name and a missing file
 * both come back as nullopt.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    std::size_t start = 0;
    // For "a/b" the parts are "a" and "b"; after the last one start is 4, past the size of 3, and
    // the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (c == '\\' || c == '\0' || c == ':') return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path) const {
    if (!IsSafePath(path)) return std::nullopt;
    fs::path base = root_ / fs::path(std::string(path));
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base;
    // The order decides between files of one name: with hero.json and hero.png present, "hero"
    // gives hero.json.
    for (const char* ext : {".json", ".txt", ".png", ".ogg", ".wav"}) {
        fs::path candidate = base;
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace engine
