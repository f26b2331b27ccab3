#pragma once
// The device preference store: typed values by key in a JSON file under the data folder.
// Every Set that changes a value writes the whole file atomically (temp file, fsync, rename),
// owner-only; a corrupt file is reported, kept beside as "<name>.corrupt" (never over an earlier
// copy) and replaced by defaults.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Log;

class Prefs {
public:
    Prefs(std::filesystem::path file, Log& log);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& file() const { return file_; }
    bool lastWriteFailed() const { return lastWriteFailed_; }

private:
    void Load();
    void Set(std::string_view key, nlohmann::json value);
    void Write();

    std::filesystem::path file_;
    Log& log_;
    nlohmann::json values_ = nlohmann::json::object();
    bool lastWriteFailed_ = false;
};

// What game code calls.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save() {}   // every Set is already on disk
};

// Moves a file that could not be read aside as "<name>.corrupt" (".corrupt.1", ... when taken),
// owner-only, and returns the new name; empty when it could not be moved.
std::filesystem::path KeepCorruptCopy(const std::filesystem::path& path);

// Writes `text` to `path` so that a crash leaves either the old file or the new one.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace engine
