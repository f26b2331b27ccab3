/*
 * Keeps the preferences as one JSON object in memory and mirrors it to a single file. The
 * constructor loads that file once; after that, getters answer from memory alone, while setters
 * and deletes change memory first and then rewrite the whole file through Write. A file that does
 * not parse is set aside before a later write could replace it. The static functions at the end
 * pass each call to the store of the current world.
 */
#include "engine/Prefs.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& path, std::string_view text) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    // The temporary file sits in the same folder as the target, because rename cannot cross file
    // systems.
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // write may take only part of the data: if 4 of 10 bytes went out, the loop continues with
        // the remaining 6.
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk only once the folder is synced.
    int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

fs::path KeepCorruptCopy(const fs::path& path) {
    // link() never replaces a name, so an earlier copy survives a second corruption.
    for (int n = 0; n < 1000; ++n) {
        fs::path kept = path;
        kept += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
        if (::link(path.c_str(), kept.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        // The copy holds what the original held: owner-only whatever the original's mode was.
        ::chmod(kept.c_str(), 0600);
        ::unlink(path.c_str());
        return kept;
    }
    // All 1000 names, up to ".corrupt.999", were taken; the original stays where it is.
    return {};
}

Prefs::Prefs(fs::path file, Log& log) : file_(std::move(file)), log_(log) { Load(); }

void Prefs::Load() {
    std::error_code ec;
    // Having no file yet is normal: values_ stays the empty object and the getters return their
    // fallbacks.
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad input, including an empty file, gives a discarded value.
    // Valid JSON that is not an object, such as [1], is refused as well, since Set needs string
    // keys.
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    fs::path kept = KeepCorruptCopy(file_);
    log_.Write(LogType::Error, "preferences file " + file_.string() + " is corrupt; kept as " +
                                   (kept.empty() ? std::string("nothing (could not move it)") : kept.string()) +
                                   ", starting from defaults");
    values_ = nlohmann::json::object();
}

void Prefs::Write() {
    lastWriteFailed_ = !WriteFileAtomically(file_, values_.dump(2));
    if (lastWriteFailed_) log_.Write(LogType::Error, "could not write preferences to " + file_.string());
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return fallback;
    // A stored 2.9 is cut to 2, while a stored string "5" is not a number and has already given
    // the fallback.
    return it->is_number_integer() ? it->get<int>() : static_cast<int>(it->get<double>());
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return fallback;
    return it->get<float>();
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::string(fallback);
    return it->get<std::string>();
}

bool Prefs::HasKey(std::string_view key) const { return values_.contains(key); }

// The type is compared along with the value because JSON equality treats 1 and 1.0 as equal;
// replacing an integer with a float of the same value still counts as a change.
void Prefs::Set(std::string_view key, nlohmann::json value) {
    // The same value again leaves the file as it is (each write is an fsync); after a failed
    // write the file may not hold it, so that one is written again.
    if (auto it = values_.find(key);
        it != values_.end() && it->type() == value.type() && *it == value && !lastWriteFailed_)
        return;
    // Memory changes before the write, so getters see the new value even when the file could not
    // be updated.
    values_[std::string(key)] = std::move(value);
    Write();
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }

void Prefs::SetFloat(std::string_view key, float value) { Set(key, static_cast<double>(value)); }

void Prefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Erasing an absent key does nothing, yet the file is rewritten even then.
void Prefs::DeleteKey(std::string_view key) {
    values_.erase(std::string(key));
    Write();
}

void Prefs::DeleteAll() {
    values_ = nlohmann::json::object();
    Write();
}

namespace {
Prefs& P() { return World::Current().Preferences(); }
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) { return P().GetInt(key, fallback); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) { return P().GetFloat(key, fallback); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return P().GetString(key, fallback);
}
bool PlayerPrefs::HasKey(std::string_view key) { return P().HasKey(key); }
void PlayerPrefs::SetInt(std::string_view key, int value) { P().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { P().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { P().SetString(key, value); }
void PlayerPrefs::DeleteKey(std::string_view key) { P().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { P().DeleteAll(); }

}  // namespace engine
