/*
 * Passes log messages to the shared log core, each with its level. Calls that carry an argument
 * list check the level first, so a filtered message costs no formatting, and then hand the
 * finished text to the plain overload.
 */
#include "framework/core/text/Log.h"

namespace vantor {

void Log::i(std::string_view message) { logcore::Write(LogLevel::Normal, message); }
void Log::w(std::string_view message) { logcore::Write(LogLevel::Warning, message); }
void Log::e(std::string_view message) { logcore::Write(LogLevel::Error, message); }
void Log::e(const std::exception& ex) { logcore::Write(LogLevel::Exception, ex.what()); }

void Log::iArgs(std::string_view format, std::span<const FormatArg> args) {
    // An empty list leaves the text unformatted, so braces in it survive and raise no format
    // warning.
    if (Passes(LogLevel::Normal)) i(args.empty() ? std::string(format) : Format(format, args));
}
void Log::wArgs(std::string_view format, std::span<const FormatArg> args) {
    if (Passes(LogLevel::Warning)) w(args.empty() ? std::string(format) : Format(format, args));
}
void Log::eArgs(std::string_view format, std::span<const FormatArg> args) {
    if (Passes(LogLevel::Error)) e(args.empty() ? std::string(format) : Format(format, args));
}

void LogHelper::LogArray(const std::vector<std::string>* texts) {
    // Shares the vector's storage without copying the texts.
    if (texts) LogArray(std::span<const std::string>(texts->data(), texts->size()));
}
void LogHelper::LogArray(std::span<const std::string> texts) {
    for (const auto& t : texts) Log::i(t);
}

}  // namespace vantor
