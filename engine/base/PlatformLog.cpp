/*
 * Sends each message to standard error if the level and the echo switch allow it, then to every
 * listener regardless of both. The settings are atomics, while the listener list is touched only
 * under its mutex.
 */
#include "engine/base/PlatformLog.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
std::atomic<bool> g_echo{true};
std::atomic<int> g_nextId{1};
std::atomic<LogLevel> g_level{LogLevel::Warning};

LogLevel Needed(LogType type) {
    switch (type) {
        case LogType::Info: return LogLevel::Info;
        case LogType::Warning: return LogLevel::Warning;
        case LogType::Error: return LogLevel::Error;
        case LogType::Exception: return LogLevel::Exception;
    }
    return LogLevel::Info;
}
}  // namespace

void PlatformLog::SetLevel(LogLevel level) { g_level.store(level, std::memory_order_relaxed); }
LogLevel PlatformLog::Level() { return g_level.load(std::memory_order_relaxed); }
// A higher level lets more through: at Warning (3) an Error needs 2 and passes, while an Info
// needs 4 and does not.
bool PlatformLog::Passes(LogType type) { return static_cast<int>(Level()) >= static_cast<int>(Needed(type)); }

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Info: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
    }
    return "?";
}

std::mutex& PlatformLog::Mutex() {
    static std::mutex m;
    return m;
}

std::vector<PlatformLog::Entry>& PlatformLog::Listeners() {
    static std::vector<Entry> l;
    return l;
}

void PlatformLog::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    if (g_echo.load(std::memory_order_relaxed) && Passes(type)) {
        // The length is passed because a string_view need not end in a zero byte.
        std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()), message.data());
    }
    // Copy the listeners so that one may unsubscribe (or log again) while it runs.
    std::vector<Entry> copy;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        if (Listeners().empty()) return;
        copy = Listeners();
    }
    const std::string msg(message), trace(stackTrace);
    // Called with the mutex released, so a slow listener does not block Subscribe, and one removed
    // after the copy was taken still gets this message.
    for (auto& e : copy) e.fn(msg, trace, type);
}

int PlatformLog::Subscribe(Listener listener) {
    const int id = g_nextId.fetch_add(1);
    std::lock_guard<std::mutex> lock(Mutex());
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void PlatformLog::Unsubscribe(int id) {
    std::lock_guard<std::mutex> lock(Mutex());
    auto& l = Listeners();
    for (auto it = l.begin(); it != l.end(); ++it) {
        // Returning at once matters, since erase invalidates the iterator the loop would advance.
        // An unknown id changes nothing.
        if (it->id == id) { l.erase(it); return; }
    }
}

void PlatformLog::SetEchoToStderr(bool echo) { g_echo.store(echo); }
bool PlatformLog::EchoToStderr() { return g_echo.load(); }

}  // namespace engine
