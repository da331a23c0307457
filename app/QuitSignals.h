#pragma once
// Ctrl-C (SIGINT) and SIGTERM end the game the way a quit from inside does: the first one asks
// the frame loop to stop (engine::Application::Quit), so the quit notification goes out, the
// data is saved and the last log line is written; a second SIGINT ends the process at once.

namespace gin {

void InstallQuitSignals();
// The number of the signal that asked for the quit; 0 when none did.
int QuitSignal();

}  // namespace gin
