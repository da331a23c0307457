/*
 * Sets up the steering layer for simulations and reports its state. Load the tables and make a
 * fresh install before playing; the two query functions then read the flow controller and cope
 * with its absence.
 */
#include "tools/sim/SteeringProbe.h"

#include <cstdio>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "game/data/AIDifficultySettings.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameTables.h"
#include "game/steering/GameInterferenceConfigManager.h"
#include "game/steering/GameInterferenceManager.h"
#include "game/steering/MatchSteeringRegistration.h"
#include "game/steering/GameFlowController.h"

namespace gin::sim {

// The packaged data path must be set first. False means the file could not be read, and nothing
// was parsed.
bool LoadSteeringTables() {
    std::vector<uint8_t> bytes;
    const std::string file = engine::Paths::PackagedDataPath() + "/config/" + TDGinRummyCardConfigTable::kFileName + ".txt";
    if (!engine::fs::ReadBytes(file, bytes)) return false;
    TDGinRummyCardConfigTable::Parse(bytes);
    return true;
}

// Unregisters first and registers last, so the layer is not registered while its stored level and
// singletons are being reset.
void FreshSteeringInstall() {
    UnregisterMatchSteering();
    AIDifficultySettings::ResetForTests();
    ClientRemoteConfigMgr::ResetInstance();
    GameInterferenceConfigManager::ResetInstance();
    GameInterferenceManager::ResetInstance();
    GameFlowController::ResetInstance();
    RegisterMatchSteering();
}

// Returns 0 and leaves humanToWin untouched outside configured rounds, so read it only after a
// nonzero result.
int InConfiguredRound(bool& humanToWin) {
    const GameFlowController* flow = GameFlowController::Existing();
    if (!flow || !flow->IsInConfiguredRounds()) return 0;
    humanToWin = flow->GetTargetWinnerIsPlayer();
    return flow->GetTotalRoundsCount();
}

std::string SteeringSummary() {
    const GameFlowController* flow = GameFlowController::Existing();
    if (!flow) return "no steering layer";
    // The rates are fractions, scaled for printing: 0.45 appears as 45.0%.
    const WinRateThresholds t = flow->GetWinRateThresholds();
    char line[256];
    std::snprintf(line, sizeof line,
                  "win-rate band [T1, T4] = [%.1f%%, %.1f%%]; post-tutorial round win rate %.1f%% over %d rounds; "
                  "%d rounds in total",
                  100 * t.lowEdge, 100 * t.highEdge, 100 * flow->currentWinRate(), flow->GetPostTutorialRoundsPlayed(),
                  flow->GetTotalRoundsCount() - 1);
    return line;
}

}  // namespace gin::sim
