#pragma once
// Resources by path under the assets folder. A path is relative, '/'-separated and
// case-sensitive; ".." parts, absolute paths, backslashes and empty parts are refused, so a
// name from outside input never reaches a file outside the assets.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    static bool IsSafePath(std::string_view path);

    // `path` with or without its extension: "sheets/StatInfo/StatInfo" finds StatInfo.json.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path) const;
    bool Exists(std::string_view path) const { return Resolve(path).has_value(); }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace engine
