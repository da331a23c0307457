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
    return true;
}

GameInterferenceManager* WinStreakRhythmLogic::Executor(int step) const {
    GameInterferenceManager* executor = controller.interferenceManager;
    if (!executor)
        engine::PlatformLog::Error("[连胜节奏-第" + std::to_string(step) + "轮] ❌ InterferenceManager为空！");
    return executor;
}

void WinStreakRhythmLogic::SetupRound1_NarrowWin() {
    GameInterferenceManager* executor = Executor(1);
    if (!executor) return;
    executor->SwitchToInterference(8, true, InterferenceSourceType::NarrowWin);
    SetDualDifficulty({{5, 1.0f}}, {{5, 0.8f}, {6, 0.2f}});
}

void WinStreakRhythmLogic::SetupRound2_NormalWin() {
    GameInterferenceManager* executor = Executor(2);
    if (!executor) return;
    executor->SwitchToInterference(10, true, InterferenceSourceType::SevenWin);
    SetDualDifficulty({{3, 0.2f}, {4, 0.8f}}, {{4, 0.1f}, {5, 0.9f}});
}

void WinStreakRhythmLogic::SetupRound3_BigScoreWin() {
    GameInterferenceManager* executor = Executor(3);
    if (!executor) return;
    executor->SwitchToInterference(10, true, InterferenceSourceType::SevenWin);
    SetDualDifficulty({{3, 0.4f}, {4, 0.6f}}, {{5, 1.0f}});
}

void WinStreakRhythmLogic::SetupRound4_GinWin() {
    GameInterferenceManager* executor = Executor(4);
    if (!executor) return;
    executor->SwitchToInterference(7, true, InterferenceSourceType::SevenWin);
    executor->SetTargetWinType(static_cast<int>(WinType::Gin));
    executor->EnablePlayerGinFeeding(7);
    SetDualDifficulty({{4, 1.0f}}, {{4, 0.1f}, {5, 0.9f}});
}

void WinStreakRhythmLogic::SetupRound5_BigGinWin() {
    GameInterferenceManager* executor = Executor(5);
    if (!executor) return;
    executor->SwitchToInterference(6, true, InterferenceSourceType::SevenWin);
    executor->SetTargetWinType(static_cast<int>(WinType::BigGin));
    executor->EnablePlayerBigGinFeeding(6);
    SetDualDifficulty({{3, 1.0f}}, {{4, 0.1f}, {5, 0.9f}});
}

void WinStreakRhythmLogic::SetupRound6_Lose() {
    GameInterferenceManager* executor = Executor(6);
    if (!executor) return;
    executor->SwitchToInterference(10, false, InterferenceSourceType::SevenWin);
    SetDualDifficulty({{4, 0.3f}, {5, 0.6f}, {6, 0.1f}}, {{4, 1.0f}});
}

void WinStreakRhythmLogic::SetupRound7_CloseCall() {
    GameInterferenceManager* executor = Executor(7);
    if (!executor) return;
    executor->SwitchToNonInterference();
    SetDualDifficulty({{4, 0.3f}, {5, 0.6f}, {6, 0.1f}}, {{4, 1.0f}});
}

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
    for (const auto& [difficulty, weight] : difficulties) {
        sum += weight;
        if (r < sum) return difficulty;
    }
    return difficulties.front().first;
}

}  // namespace gin
