#pragma once
// What the harness reads of and does to the registered steering layer for its figures.
#include <string>

namespace gin::sim {

// Loads the packaged card-configuration table the steering layer builds opening hands from, as
// the game does at start-up; false when the file cannot be read (the layer then falls back to its
// built-in defaults).
bool LoadSteeringTables();
// A fresh install as far as steering goes: new steering singletons, no stored level or remote
// values in memory, registered with the driver again.
void FreshSteeringInstall();
// The running round is one of the configured (tutorial) rounds: its number (from 1), and
// `humanToWin` its target winner; 0 otherwise.
int InConfiguredRound(bool& humanToWin);
// The win-rate band [T1, T4] and the post-tutorial win rate, as one line.
std::string SteeringSummary();

}  // namespace gin::sim
