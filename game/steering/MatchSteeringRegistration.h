#pragma once
// Seats the steering layer at the match driver: after `RegisterMatchSteering()` the driver tells
// `GameFlowController` the moments of every match and round (`IMatchSteering`), the deal and the
// stock draws ask its interference manager (`IStockSteering` / `IInterferenceSource`), the
// decision layer reads the match target and the saved match through the driver, and plans made
// outside a draw see the stock of the driver's round value. The steering counters travel in the
// saved match.
#include "game/match/MatchSteering.h"

namespace gin {

void RegisterMatchSteering();
// Back to an unsteered driver (the neutral answers).
void UnregisterMatchSteering();

// The steering layer as the match driver sees it; exposed for tests.
IMatchSteering& FlowMatchSteering();

}  // namespace gin
