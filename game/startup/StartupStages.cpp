/*
 * Keeps the list of start-up stages in the order they were reported and logs each with its time
 * since loading. Mark is the only way in: it looks the name up first and refuses a repeat.
 */
#include "game/startup/StartupStages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/base/PlatformLog.h"

namespace gin {

namespace {

// Set during static initialisation; the steady clock keeps later changes of the system time out of
// the measured spans.
const std::chrono::steady_clock::time_point g_ProcessStart = std::chrono::steady_clock::now();

// Built on the first call, so a stage marked from another file's static initialiser still finds a
// constructed list.
std::vector<std::string>& Stages() {
    static std::vector<std::string> stages;
    return stages;
}

}  // namespace

double StartupStages::MsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_ProcessStart).count();
}

bool StartupStages::Mark(const std::string& stage) {
    if (Has(stage)) {
        engine::PlatformLog::Error("[Startup] stage \"" + stage + "\" reported twice");
        return false;
    }
    Stages().push_back(stage);
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.1f", MsSinceStart());
    engine::PlatformLog::Info("[Startup] " + stage + ": " + ms + " ms");
    return true;
}

const std::vector<std::string>& StartupStages::stages() { return Stages(); }

bool StartupStages::Has(const std::string& stage) {
    const auto& s = Stages();
    // The names are compared exactly, so a different spelling or case counts as a new stage.
    return std::find(s.begin(), s.end(), stage) != s.end();
}

void StartupStages::Reset() { Stages().clear(); }

}  // namespace gin
