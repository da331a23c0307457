#include "framework/core/text/LogCore.h"

#include <atomic>

#include "engine/base/PlatformLog.h"

namespace vantor::logcore {

namespace {

engine::LogType TypeOf(LogLevel needed) {
    switch (needed) {
        case LogLevel::Exception: return engine::LogType::Exception;
        case LogLevel::Error: return engine::LogType::Error;
        case LogLevel::Warning: return engine::LogType::Warning;
        default: return engine::LogType::Info;
    }
}
}  // namespace

// The framework's level is the process's one log level, kept by the platform log, so that the
// framework's lines and the engine's show or hide together. The two enumerations share values.
LogLevel Level() { return static_cast<LogLevel>(static_cast<int>(engine::PlatformLog::Level())); }
void SetLevel(LogLevel level) { engine::PlatformLog::SetLevel(static_cast<engine::LogLevel>(static_cast<int>(level))); }
bool Passes(LogLevel needed) { return static_cast<int>(Level()) >= static_cast<int>(needed); }

void Write(LogLevel needed, std::string_view message) {
    if (Passes(needed)) engine::PlatformLog::Write(TypeOf(needed), message);
}

}  // namespace vantor::logcore
