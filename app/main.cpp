// The game executable: builds the application from its first scene and runs the frame loop.
// Headless for now: nothing is drawn; the loop runs until the game quits or --frames N passed.
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformLog.h"

int main(int argc, char** argv) {
    engine::Engine::Options options;
    std::string error;
    if (!engine::Engine::ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "gin_rummy: %s\n", error.c_str());
        std::fprintf(stderr, "usage: gin_rummy [--frames N] [--data-dir DIR] [--assets-dir DIR]\n");
        return 2;
    }
    engine::Engine::Init();
    engine::PlatformLog::Info("Gin Rummy: start-up");
    engine::Engine::Run(options.frames);
    engine::Engine::Shutdown();
    engine::PlatformLog::Info("Gin Rummy: quit");
    return 0;
}
