/*
 * Records messages in the current world's log, and provides the Debug calls through which game
 * code writes them. Each Debug call goes through the file's local Write to the current world's
 * Log, which may echo the message, then stores it and lastly raises it to listeners. Without a
 * world, warnings and worse go to stderr and plain information is dropped.
 */
#include "engine/Log.h"

#include "engine/World.h"

#include <algorithm>
#include <cstdio>
#include <execinfo.h>

namespace engine {

void Log::Write(LogType type, std::string text, std::string stackTrace) {
    LogMessage message{type, std::move(text), std::move(stackTrace)};
    if (echoToStderr && type != LogType::Info) {
        // Indexed by the enum's value, so the order must match LogType.
        static constexpr const char* kNames[] = {"info", "warning", "error", "exception"};
        std::fprintf(stderr, "[%s] %s\n", kNames[static_cast<int>(type)], message.text.c_str());
    }
    // A copy is stored, so the message given to listeners stays valid even if one of them logs
    // more and old entries drop out.
    recent_.push_back(message);
    if (recent_.size() > kKept) recent_.pop_front();
    // A listener that fails must not take the log down with it.
    try {
        messageReceived.Raise(message);
    } catch (...) {
    }
}

std::size_t Log::Count(LogType type) const {
    return static_cast<std::size_t>(
        std::count_if(recent_.begin(), recent_.end(), [&](const LogMessage& m) { return m.type == type; }));
}

bool Log::Contains(std::string_view fragment) const {
    return std::any_of(recent_.begin(), recent_.end(),
                       [&](const LogMessage& m) { return m.text.find(fragment) != std::string::npos; });
}

std::string CurrentStackTrace() {
    void* frames[48];
    int n = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, n);
    std::string out;
    for (int i = 1; i < n && symbols; ++i) {  // skip this function
        out += symbols[i];
        out += '\n';
    }
    // The symbols come as one allocated block, so one free releases them; if that allocation
    // failed, the pointer is null and the result is empty.
    std::free(symbols);
    return out;
}

namespace {
void Write(LogType type, std::string text, std::string stack = {}) {
    if (World* w = World::CurrentOrNull()) {
        w->Messages().Write(type, std::move(text), std::move(stack));
    } else if (type != LogType::Info) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}
}  // namespace

void Debug::Log(std::string text) { Write(LogType::Info, std::move(text)); }
void Debug::LogWarning(std::string text) { Write(LogType::Warning, std::move(text)); }
void Debug::LogError(std::string text) { Write(LogType::Error, std::move(text)); }
// The stack is taken here, so it shows where the error was logged, not where it was thrown.
void Debug::LogException(const std::exception& error) { Write(LogType::Exception, error.what(), CurrentStackTrace()); }
void Debug::LogException(std::string what, std::string stackTrace) {
    Write(LogType::Exception, std::move(what), std::move(stackTrace));
}

}  // namespace engine
