#pragma once
// The harness's real mode: matches played through the match driver, its seats and the table
// components on a headless scene (see Simulation.h).
#include "tools/sim/Simulation.h"

namespace gin::sim {

SimStats RunTableMatches(const PolicyFactory& human, const PolicyFactory& computer, const SimOptions& options);

}  // namespace gin::sim
