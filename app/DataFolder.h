#pragma once
// The saved-data folder is checked once at start-up: a run that could save nothing stops with
// one clear message instead of logging failed saves.
#include <string>

namespace gin {

// Creates the folder when it is missing and proves it writable by making and removing a file in
// it. False with the reason when either fails.
bool CheckDataFolder(const std::string& folder, std::string& problem);

}  // namespace gin
