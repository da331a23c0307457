/*
 * Turns argv into a CommandLine by looking up each argument in one static table whose entries
 * carry the function that stores or rejects the value. ParseCommandLine settles the syntax (known
 * flag, value present or absent as the entry demands) and the entry's apply settles the content.
 * Parsing stops at the first error with a message in `error`, and fields set by earlier arguments
 * keep their values. Usage walks the same table, so its text and the accepted flags stay in step.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace gin {

namespace {

bool ReadFrames(CommandLine& out, const std::string& value, std::string& error) {
    // Digits only: strtol alone would take "", " 5", "+5" or "5x" in part.
    bool digits = !value.empty();
    for (const char c : value) digits = digits && c >= '0' && c <= '9';
    // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const long n = digits ? std::strtol(value.c_str(), nullptr, 10) : 0;
    // The upper bound keeps the cast to int in range where long is wider. "007" gives 7; "0" is
    // refused, although 0 in the field means no limit.
    if (!digits || errno == ERANGE || n < 1 || n > 1'000'000'000L) {
        error = "--frames needs a positive number of frames, not '" + value + "'";
        return false;
    }
    out.frames = static_cast<int>(n);
    return true;
}

// "--data-dir=" arrives here with an empty value; stored, it would pass for the default folder.
bool ReadFolder(std::string& field, const char* flag, const std::string& value, std::string& error) {
    if (value.empty()) {
        error = std::string(flag) + " needs a folder";
        return false;
    }
    field = value;
    return true;
}

}  // namespace

const std::vector<CommandLineFlag>& CommandLineFlags() {
    // Built on the first call and kept, so references and pointers into the table stay valid. The
    // switches return the value of their assignment, true, which also reports success.
    static const std::vector<CommandLineFlag> flags = {
        {"--frames", nullptr, "N", "stop after N frames (default: run until the game quits)",
         [](CommandLine& o, const std::string& v, std::string& e) { return ReadFrames(o, v, e); }},
        {"--data-dir", nullptr, "DIR", "keep the saved data in DIR",
         [](CommandLine& o, const std::string& v, std::string& e) { return ReadFolder(o.dataDir, "--data-dir", v, e); }},
        {"--assets-dir", nullptr, "DIR", "read the packaged game data from DIR",
         [](CommandLine& o, const std::string& v, std::string& e) { return ReadFolder(o.assetsDir, "--assets-dir", v, e); }},
        {"--verbose", nullptr, nullptr, "show information lines, not only warnings and errors",
         [](CommandLine& o, const std::string&, std::string&) { return o.verbose = true; }},
        {"--headless", nullptr, nullptr, "run without a window even when a display is available",
         [](CommandLine& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--screenshot", nullptr, "FILE", "write the frame after --frames N to FILE (PNG) and quit",
         [](CommandLine& o, const std::string& v, std::string& e) {
             if (v.empty()) { e = "--screenshot needs a file name"; return false; }
             o.screenshot = v;
             return true;
         }},
        {"--quick-start", nullptr, nullptr, "no logo time nor delay before the table; quit once the first round is dealt",
         [](CommandLine& o, const std::string&, std::string&) { return o.quickStart = true; }},
        {"--help", "-h", nullptr, "print this text and exit",
         [](CommandLine& o, const std::string&, std::string&) { return o.help = true; }},
    };
    return flags;
}

ParseOutcome ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    const auto& flags = CommandLineFlags();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        std::string name = arg;
        // "--flag=value" as well as "--flag value".
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Splits at the first '=': "--data-dir=a=b" gives the value "a=b". A short form is not
            // split, so "-h=1" ends as an unknown option.
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        const CommandLineFlag* flag = nullptr;
        for (const auto& f : flags) {
            if (name == f.name || (f.shortName != nullptr && name == f.shortName)) flag = &f;
        }
        if (flag == nullptr) {
            error = arg.rfind('-', 0) == 0 ? "unknown option '" + arg + "'" : "unexpected argument '" + arg + "'";
            return ParseOutcome::Error;
        }
        if (flag->valueName != nullptr && !hasValue) {
            if (i + 1 >= argc) {
                error = std::string(flag->name) + " needs a value (" + flag->valueName + ")";
                return ParseOutcome::Error;
            }
            // The next argument is the value even when it starts with a dash; the increment keeps
            // the loop from reading it again as a flag.
            value = argv[++i];
        } else if (flag->valueName == nullptr && hasValue) {
            error = std::string(flag->name) + " takes no value";
            return ParseOutcome::Error;
        }
        if (!flag->apply(out, value, error)) return ParseOutcome::Error;
    }
    // Checked after the loop because the two flags may come in either order. Help goes first, so
    // "--help --screenshot x.png" still prints the usage.
    if (!out.help && !out.screenshot.empty() && out.frames <= 0) {
        error = "--screenshot needs --frames N (the frame to write)";
        return ParseOutcome::Error;
    }
    return out.help ? ParseOutcome::Help : ParseOutcome::Run;
}

std::string Usage(std::string_view program) {
    std::string text = "usage: " + std::string(program) + " [options]\n";
    for (const auto& f : CommandLineFlags()) {
        std::string left = "  ";
        if (f.shortName != nullptr) left += std::string(f.shortName) + ", ";
        left += f.name;
        if (f.valueName != nullptr) left += std::string(" ") + f.valueName;
        // Help texts start at column 22; a longer left part gets two spaces instead, so the two
        // never run together.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "  ";
        text += left + f.help + "\n";
    }
    return text;
}

}  // namespace gin
