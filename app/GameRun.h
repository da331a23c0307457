#pragma once
// The game's run after its command line is read: starts the engine and the framework, builds the
// first scene from its packaged description (its loader runs the start-up chain to the table) and
// runs the frame loop in a window (SDL2) when a display is available, headless otherwise or with
// --headless, until the game quits (the window's close button), a SIGINT or SIGTERM asks it to,
// or --frames N have passed; --screenshot FILE --frames N writes the frame after N frames to a
// PNG and quits.
#include <functional>

#include "app/CommandLine.h"

namespace gin {

// Returns the process's exit code. `afterFrame`, when given, runs after each frame is shown with
// the frame's number (tests and developer tools drive a running game through it).
int RunGame(const CommandLine& commandLine, std::function<void(int frame)> afterFrame = {});

}  // namespace gin
