#pragma once
// The one logging entry point of the system. Every message goes to the platform log
// (engine::PlatformLog), filtered by one global level; there are no tags or categories, modules
// put a bracketed tag such as "[AdsMgr]" into the text themselves.
//
//   Log::i("[AdsMgr] loaded {0} slots in {1:F1} s", count, seconds);
//   Log::w("plain text, braces {like these} are kept");   // no arguments: not formatted
//   Log::e(exception);
//
// A call with arguments formats through the checked composite formatter (Format.h); a call
// with only a text writes the text as it is. Formatting is skipped when the level filters the
// message out. Safe from any thread.
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/text/Format.h"
#include "framework/core/text/LogCore.h"

namespace vantor {

class Log {
public:
    // Until the application configuration is applied at start-up (AppConfig::InitAppConfig),
    // information lines are held back: the level starts at Warning.
    static LogLevel logLevel() { return logcore::Level(); }
    static void SetLogLevel(LogLevel level) { logcore::SetLevel(level); }

    // Information lines, written at Normal and above.
    static void i(std::string_view message);
    template <class... A>
        requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, A> && ...))
    static void i(std::string_view format, A&&... args) {
        if (Passes(LogLevel::Normal)) i(Format(format, std::forward<A>(args)...));
    }
    static void iArgs(std::string_view format, std::span<const FormatArg> args);

    // Warnings, written at Warning and above.
    static void w(std::string_view message);
    template <class... A>
        requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, A> && ...))
    static void w(std::string_view format, A&&... args) {
        if (Passes(LogLevel::Warning)) w(Format(format, std::forward<A>(args)...));
    }
    static void wArgs(std::string_view format, std::span<const FormatArg> args);

    // Errors, written at Error and above.
    static void e(std::string_view message);
    template <class... A>
        requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, A> && ...))
    static void e(std::string_view format, A&&... args) {
        if (Passes(LogLevel::Error)) e(Format(format, std::forward<A>(args)...));
    }
    static void eArgs(std::string_view format, std::span<const FormatArg> args);

    // A caught exception, written at Exception and above, as an exception entry of the
    // platform log with the exception's message.
    static void e(const std::exception& ex);

    static bool Passes(LogLevel needed) { return logcore::Passes(needed); }
};

// Logs a list of texts line by line.
class LogHelper {
public:
    // Each text with Log::i, as it is; a null list writes nothing.
    static void LogArray(const std::vector<std::string>* texts);
    static void LogArray(std::span<const std::string> texts);
};

}  // namespace vantor
