#pragma once
// The framework log beneath its formatted forms: the one level that filters it and the plain
// writes to the platform log. Code logs through Log (Log.h); the composite formatter (Format.h),
// which Log formats with, writes its own warnings here so that it needs nothing of Log.
#include <string_view>

namespace vantor {

// What gets through: None silences everything, Exception only caught exceptions, Error adds
// errors, Warning adds warnings, Normal and Max let everything through.
enum class LogLevel { None = 0, Exception = 1, Error = 2, Warning = 3, Normal = 4, Max = 5 };

namespace logcore {

// Until the application configuration is applied at start-up (AppConfig::InitAppConfig),
// information lines are held back: the level starts at Warning.
LogLevel Level();
void SetLevel(LogLevel level);
bool Passes(LogLevel needed);
// Writes the message to the platform log, as an information line, a warning, an error or an
// exception entry after `needed`, when the level lets `needed` through. Safe from any thread.
void Write(LogLevel needed, std::string_view message);

}  // namespace logcore

}  // namespace vantor
