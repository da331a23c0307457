#pragma once
// The win-streak rhythm: a one-time scripted run of seven rounds for a player whose win rate is
// low: five steered player wins (narrow, normal, big score, gin, big gin), one steered computer
// win and one unsteered round. The decision layer owns one and keeps the step counter.
#include "game/steering/GameInterferenceManager.h"

namespace gin {

class GameFlowController;

class WinStreakRhythmLogic {
public:
    explicit WinStreakRhythmLogic(GameFlowController& controller) : controller(controller) {}

    // False at once outside the rhythm; otherwise sets up step `winStreakRhythmRound` (a step
    // outside 0..6 sets nothing) and returns true.
    bool CheckAndApplyWinStreakRhythm(int totalRoundsCount, bool hasTriggeredWinStreakRhythm, bool isInWinStreakRhythm,
                                      int winStreakRhythmRound);

    void SetupRound1_NarrowWin();
    void SetupRound2_NormalWin();
    void SetupRound3_BigScoreWin();
    void SetupRound4_GinWin();
    void SetupRound5_BigGinWin();
    void SetupRound6_Lose();
    void SetupRound7_CloseCall();

    // Opening-hand difficulty → probability, in the order given.
    using ProbabilityTable = std::vector<std::pair<int, float>>;

    // Picks one difficulty for each seat and records them as the hands' difficulty ids.
    void SetDualDifficulty(const ProbabilityTable& playerDifficulties, const ProbabilityTable& aiDifficulties);
    // r from the engine in [0, 1]: the first key whose running sum exceeds r; the first key when
    // none does; 4 for an empty table.
    static int SelectDifficultyByProbability(const ProbabilityTable& difficulties);

    GameFlowController& controller;

private:
    // The executor, or none (logged with the step's number).
    GameInterferenceManager* Executor(int step) const;
    void ApplyStep(int index);
};

}  // namespace gin
