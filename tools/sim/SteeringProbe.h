#pragma once
// What the harness reads of the registered steering layer for its figures (a file of its own:
// the steering headers and the computer's card types are not read together).
#include <string>

namespace gin::sim {

// The running round is one of the configured (tutorial) rounds; `humanToWin` its target winner.
bool InConfiguredRound(bool& humanToWin);
// The win-rate band [T1, T4] and the post-tutorial win rate, as one line.
std::string SteeringSummary();

}  // namespace gin::sim
