#pragma once
// The platform log: where every message of the process ends up (standard error by default),
// with a subscription so that debug tools can mirror what it receives.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

// The one log level of the process, shared by every layer that logs: None shows nothing,
// Exception only exceptions, Error adds errors, Warning adds warnings, Info and All show
// everything. It starts at Warning; a product sets it from its configuration (and the command
// line). The layers above keep their own names for the same values, in the same order.
enum class LogLevel { None = 0, Exception = 1, Error = 2, Warning = 3, Info = 4, All = 5 };

class PlatformLog {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    // Writes one message. Safe from any thread; listeners run on the writing thread.
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    static void Info(std::string_view m) { Write(LogType::Info, m); }
    static void Warning(std::string_view m) { Write(LogType::Warning, m); }
    static void Error(std::string_view m) { Write(LogType::Error, m); }
    static void Exception(std::string_view m) { Write(LogType::Exception, m); }

    // Returns an id for Unsubscribe; ids count up from 1.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // The level filters what goes to standard error; listeners receive every message.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool Passes(LogType type);

    // Standard error output can be silenced (tests that expect errors keep their output quiet).
    static void SetEchoToStderr(bool echo);
    static bool EchoToStderr();

private:
    struct Entry { int id; Listener fn; };
    static std::mutex& Mutex();
    static std::vector<Entry>& Listeners();
};

const char* ToString(LogType type);

}  // namespace engine
