#pragma once
// The start-up's own record of its stages: each stage is logged once, as one line with the
// milliseconds since the process started ("[Startup] tables read: 41.2 ms"). A stage reported a
// second time is refused with an error, so a chain that would run a step twice shows it.
#include <string>
#include <vector>

namespace gin {

class StartupStages {
public:
    // Logs and records the stage; false (and an error line) when it was recorded already.
    static bool Mark(const std::string& stage);
    static const std::vector<std::string>& stages();
    static bool Has(const std::string& stage);
    // Milliseconds since the process started (since this library was loaded).
    static double MsSinceStart();
    // Forgets the recorded stages (tests).
    static void Reset();
};

}  // namespace gin
