/*
 * Checks an address, then passes it either to an installed launcher or to xdg-open found on PATH.
 * The launcher is shared state guarded by a mutex; the started program is waited for on a detached
 * thread, so the caller does not block until it exits.
 */
#include "platform/Browser.h"

#include "engine/Log.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

std::mutex gMutex;
Browser::Launcher gLauncher;

bool StartsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The program on PATH, or empty.
std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string_view rest(path);
    while (!rest.empty()) {
        auto colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        // An empty PATH entry traditionally means the current directory; it is skipped here.
        if (dir.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(dir) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

}  // namespace

bool Browser::Allowed(std::string_view url) {
    // Read as unsigned, so bytes from 0x80 up pass instead of looking negative.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return StartsWith(url, "https://") || StartsWith(url, "http://") || StartsWith(url, "mailto:");
}

void Browser::SetLauncher(Launcher launcher) {
    std::lock_guard lock(gMutex);
    gLauncher = std::move(launcher);
}

bool Browser::Open(const std::string& url) {
    if (!Allowed(url)) {
        engine::Debug::LogWarning("not opening an address of an unknown kind");
        return false;
    }
    Launcher launcher;
    {
        // Copied under the lock and called outside it, so a launcher may itself call SetLauncher
        // without deadlocking.
        std::lock_guard lock(gMutex);
        launcher = gLauncher;
    }
    return launcher ? launcher(url) : Launch(url);
}

bool Browser::Launch(const std::string& url) {
    std::string program = FindProgram("xdg-open");
    if (program.empty()) {
        engine::Debug::Log("open in a browser: " + url);
        return false;
    }
    // An argument vector, never a shell: the address cannot become a command.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Returns an error number rather than setting errno. Success means the program started, not
    // that a page opened.
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Debug::LogWarning("could not start xdg-open");
        return false;
    }
    // Reaped off the frame loop: some desktops keep xdg-open running until the page is closed.
    std::thread([pid] {
        // Without this wait the ended child would stay a zombie; pid is captured by value because
        // Launch returns first.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace platform
