#pragma once
// The game's command line: a table of flags, one parse function that only reads the arguments
// (so that tests can call it), and the usage text made from the same table.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gin {

struct CommandLine {
    int frames = 0;         // 0: run until the game quits
    std::string dataDir;    // empty: the default persistent data folder
    std::string assetsDir;  // empty: the default packaged data folder
    bool verbose = false;   // information lines of every layer too
    bool headless = false;  // no window even when a display is available
    std::string screenshot;  // write the frame after --frames N to this PNG and quit
    bool quickStart = false;  // no logo time, no delay before the table; quit once a round is dealt
    bool help = false;
};

// One flag: its name, an optional short form, the name of its value (none for a switch), the
// line of the usage text, and what it does to the options (false with a message when its value
// is not acceptable).
struct CommandLineFlag {
    const char* name;
    const char* shortName;  // nullptr when there is none
    const char* valueName;  // nullptr for a switch
    const char* help;
    std::function<bool(CommandLine& out, const std::string& value, std::string& error)> apply;
};

const std::vector<CommandLineFlag>& CommandLineFlags();

enum class ParseOutcome {
    Run,    // options read; start the game
    Help,   // --help or -h: print the usage, exit 0
    Error,  // unknown flag, stray argument or bad value: print the message and the usage, exit 2
};
// Exit codes of the outcomes that end the program before it starts.
constexpr int kExitHelp = 0;
constexpr int kExitUsage = 2;

ParseOutcome ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);

// The usage text, one line per flag, ending in a newline.
std::string Usage(std::string_view program);

}  // namespace gin
