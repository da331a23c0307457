/*
 * Turns a step index of the scripted streak into orders for the interference manager and a pair of
 * hand difficulties for the flow controller. The step switch calls a thin per-round method, which
 * hands ApplyStep its row in a constant table. ApplyStep sets the steering first, then an optional
 * win type with its feeding, then draws one difficulty per seat. No progress is kept here between
 * calls: the step arrives as an argument, and the effects land in the controller and its manager.
 */
#include "game/steering/WinStreakRhythmLogic.h"

#include "engine/base/PlatformLog.h"
#include "engine/base/Random.h"
#include "game/steering/GameFlowController.h"

namespace gin {

bool WinStreakRhythmLogic::CheckAndApplyWinStreakRhythm(int /*totalRoundsCount*/, bool /*hasTriggered*/,
                                                        bool isInWinStreakRhythm, int winStreakRhythmRound) {
    if (!isInWinStreakRhythm) return false;
    switch (winStreakRhythmRound) {
        case 0: SetupRound1_NarrowWin(); break;
        case 1: SetupRound2_NormalWin(); break;
        case 2: SetupRound3_BigScoreWin(); break;
        case 3: SetupRound4_GinWin(); break;
        case 4: SetupRound5_BigGinWin(); break;
        case 5: SetupRound6_Lose(); break;
        case 6: SetupRound7_CloseCall(); break;
        default: break;
    }
    // Also true when ApplyStep gave up for want of a manager, so the result says the rhythm is on,
    // not that a round was set up.
    return true;
}

GameInterferenceManager* WinStreakRhythmLogic::Executor(int step) const {
    GameInterferenceManager* executor = controller.interferenceManager;
    if (!executor)
        engine::PlatformLog::Error("[连胜节奏-第" + std::to_string(step) + "轮] ❌ InterferenceManager为空！");
    return executor;
}

namespace {

// One round of the rhythm: who is to win, why, within how many turns, the win type it aims at (with
// the player's feeding toward it) and the opening-hand difficulty tables of both seats.
struct RhythmStep {
    bool steered;
    bool playerTarget;
    InterferenceSourceType source;
    int maxTurns;
    int winType;  // -1: none
    WinStreakRhythmLogic::ProbabilityTable player, ai;
};

// Rows are found by position, so their order is the step order. The weights of each list add up to
// 1, which the draw below relies on to give every entry its stated share.
const RhythmStep kSteps[7] = {
    {true, true, InterferenceSourceType::NarrowWin, 8, -1, {{5, 1.0f}}, {{5, 0.8f}, {6, 0.2f}}},
    {true, true, InterferenceSourceType::SevenWin, 10, -1, {{3, 0.2f}, {4, 0.8f}}, {{4, 0.1f}, {5, 0.9f}}},
    {true, true, InterferenceSourceType::SevenWin, 10, -1, {{3, 0.4f}, {4, 0.6f}}, {{5, 1.0f}}},
    {true, true, InterferenceSourceType::SevenWin, 7, static_cast<int>(WinType::Gin), {{4, 1.0f}}, {{4, 0.1f}, {5, 0.9f}}},
    {true, true, InterferenceSourceType::SevenWin, 6, static_cast<int>(WinType::BigGin), {{3, 1.0f}}, {{4, 0.1f}, {5, 0.9f}}},
    {true, false, InterferenceSourceType::SevenWin, 10, -1, {{4, 0.3f}, {5, 0.6f}, {6, 0.1f}}, {{4, 1.0f}}},
    {false, true, InterferenceSourceType::None, 0, -1, {{4, 0.3f}, {5, 0.6f}, {6, 0.1f}}, {{4, 1.0f}}},
};

}  // namespace

void WinStreakRhythmLogic::ApplyStep(int index) {
    // Rows count from 0 but the logged step from 1, so index 3 is reported as step 4. Without a
    // manager the difficulties are left alone too.
    GameInterferenceManager* executor = Executor(index + 1);
    if (!executor) return;
    const RhythmStep& step = kSteps[index];
    if (step.steered) executor->SwitchToInterference(step.maxTurns, step.playerTarget, step.source);
    else executor->SwitchToNonInterference();
    if (step.winType >= 0) {
        executor->SetTargetWinType(step.winType);
        // Any win type other than Gin takes the big-gin branch, so a row with a third type would
        // need its own case. Feeding gets the same turn limit as the steering: 7 for the gin row,
        // 6 for the big-gin row.
        if (step.winType == static_cast<int>(WinType::Gin)) executor->EnablePlayerGinFeeding(step.maxTurns);
        else executor->EnablePlayerBigGinFeeding(step.maxTurns);
    }
    SetDualDifficulty(step.player, step.ai);
}

void WinStreakRhythmLogic::SetupRound1_NarrowWin() { ApplyStep(0); }
void WinStreakRhythmLogic::SetupRound2_NormalWin() { ApplyStep(1); }
void WinStreakRhythmLogic::SetupRound3_BigScoreWin() { ApplyStep(2); }
void WinStreakRhythmLogic::SetupRound4_GinWin() { ApplyStep(3); }
void WinStreakRhythmLogic::SetupRound5_BigGinWin() { ApplyStep(4); }
void WinStreakRhythmLogic::SetupRound6_Lose() { ApplyStep(5); }
void WinStreakRhythmLogic::SetupRound7_CloseCall() { ApplyStep(6); }

void WinStreakRhythmLogic::SetDualDifficulty(const ProbabilityTable& playerDifficulties,
                                             const ProbabilityTable& aiDifficulties) {
    const int p = SelectDifficultyByProbability(playerDifficulties);
    const int a = SelectDifficultyByProbability(aiDifficulties);
    controller.SetDifficult(0, 0, p, a);
}

int WinStreakRhythmLogic::SelectDifficultyByProbability(const ProbabilityTable& difficulties) {
    if (difficulties.empty()) return 4;
    const float r = engine::Random::value();
    float sum = 0.0f;
    // With weights 0.3, 0.6 and 0.1 for 4, 5 and 6, r = 0.25 gives 4 and r = 0.5 passes 0.3 but
    // not 0.9, giving 5.
    for (const auto& [difficulty, weight] : difficulties) {
        sum += weight;
        if (r < sum) return difficulty;
    }
    // Reached when r is not below the total, as with r = 1 and a single entry of weight 1.
    return difficulties.front().first;
}

}  // namespace gin
