/*
 * Holds one process-wide log level and forwards to the platform log only the messages that pass
 * it.
 */
#include "framework/core/text/LogCore.h"

#include <atomic>

#include "engine/base/PlatformLog.h"

namespace vantor::logcore {

namespace {
std::atomic<LogLevel> g_level{LogLevel::Warning};

engine::LogType TypeOf(LogLevel needed) {
    switch (needed) {
        case LogLevel::Exception: return engine::LogType::Exception;
        case LogLevel::Error: return engine::LogType::Error;
        case LogLevel::Warning: return engine::LogType::Warning;
        default: return engine::LogType::Info;
    }
}
}  // namespace

LogLevel Level() { return g_level.load(std::memory_order_relaxed); }
void SetLevel(LogLevel level) { g_level.store(level, std::memory_order_relaxed); }
// Levels compare as integers: at Warning (3) an Error (2) passes and a Normal (4) does not, and at
// None (0) even Exception (1) is held back.
bool Passes(LogLevel needed) { return static_cast<int>(Level()) >= static_cast<int>(needed); }

void Write(LogLevel needed, std::string_view message) {
    if (Passes(needed)) engine::PlatformLog::Write(TypeOf(needed), message);
}

}  // namespace vantor::logcore
