#pragma once
// Start-up of the whole engine: the one place that knows every module and wires them into the
// frame driver (engine/core/Engine.h), and the command line the engine understands. Whatever
// runs the engine on a real device starts here too.
#include <string>
#include <vector>

namespace engine {

class Startup {
public:
    // The engine's own services: every module's component types, the UI's frame systems, the
    // per-frame completions of resource loads and web requests, and templates read from the
    // packaged resources. Safe to call more than once.
    static void Init();
    // Ends every routine, then writes what must survive the process (player preferences).
    static void Shutdown();

    // Command-line options the engine understands: --data-dir DIR (persistent data folder),
    // --assets-dir DIR (packaged data folder), --frames N (stop after N frames). Unknown
    // arguments are left for the caller. Returns false (with a message) on a malformed option.
    struct Options {
        int frames = 0;
        std::vector<std::string> rest;
    };
    static bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);
};

}  // namespace engine
