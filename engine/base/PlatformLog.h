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
