#pragma once
// The log feed: messages with their kind, heard by listeners (the game reports the first
// exception of a run) and kept, the latest few hundred, for tests and the debug console.

#include "engine/Delegate.h"

#include <cstddef>
#include <deque>
#include <exception>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

struct LogMessage {
    LogType type;
    std::string text;
    std::string stackTrace;
};

class Log {
public:
    Delegate<const LogMessage&> messageReceived;
    bool echoToStderr = false;          // warnings and worse, for headless runs

    void Write(LogType type, std::string text, std::string stackTrace = {});
    const std::deque<LogMessage>& recent() const { return recent_; }
    std::size_t Count(LogType type) const;
    bool Contains(std::string_view fragment) const;

private:
    static constexpr std::size_t kKept = 500;
    std::deque<LogMessage> recent_;
};

// The stack of the calling thread, as text.
std::string CurrentStackTrace();

// What game code calls.
class Debug {
public:
    static void Log(std::string text);
    static void LogWarning(std::string text);
    static void LogError(std::string text);
    static void LogException(const std::exception& error);
    static void LogException(std::string what, std::string stackTrace);
};

}  // namespace engine
