// The steering layer's per-round and per-draw work on plain values: the round start (round mode,
// configured round, both opening hands from the pattern generator, the computer's level) and one
// steered draw from the stock in the main kinds of steered round.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/base/PlatformLog.h"
#include "engine/base/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/core/random/RandomHelper.h"
#include "framework/res/FileMgr.h"
#include "game/data/GameData.h"
#include "game/data/GameTables.h"
#include "game/steering/GameFlowController.h"

namespace {

using gin::CardData;
using gin::GameFlowController;
using gin::GameInterferenceManager;
using gin::InterferenceSourceType;
using CardList = std::vector<CardData>;

gin::GameData& Player() {
    static gin::GameData data = [] {
        gin::GameData d;
        d.reportData = std::make_shared<gin::ReportData>();
        d.FirstPlayDate_Android = engine::WallClock::UtcNow().AddDays(-9).ToString("yyyy-MM-dd");
        return d;
    }();
    return data;
}

// Fresh steering over the packaged card-configuration table, the player past the tutorial.
GameFlowController& FreshSteering() {
    static bool once = [] {
        engine::PlatformLog::SetEchoToStderr(false);
        auto bytes = vantor::FileMgr::S().ReadSync("config/GinRummyCardConfig.txt");
        if (bytes) gin::TDGinRummyCardConfigTable::Parse(*bytes);
        gin::GameData::SetCurrent(&Player());
        return true;
    }();
    (void)once;
    gin::GameInterferenceConfigManager::ResetInstance();
    gin::GameInterferenceManager::ResetInstance();
    GameFlowController& flow = GameFlowController::ResetInstance();
    flow.Initialize();
    flow.hasResetAfterTutorial = true;
    vantor::RandomHelper::setSeed(99);
    engine::Random::InitState(99);
    return flow;
}

// One state per kind of round start; each iteration starts the same kind of round again, so the
// computer's stored level does not change (storing it writes the preferences file).
void BM_RoundStart(benchmark::State& state) {
    GameFlowController& flow = FreshSteering();
    const int kind = static_cast<int>(state.range(0));
    auto prepare = [&] {
        flow.totalRoundsCount = 40;
        flow.postTutorialRoundsPlayed = 30;
        flow.postTutorialRoundWins = kind == 1 ? 9 : 18;  // 0.3 steers toward the player, 0.6 does not
        flow.consecutiveWinAILevelBoost = kind == 3 ? 1 : 0;
        flow.consecutiveRoundWins = kind == 3 ? 2 : 0;
        flow.lastNarrowWinTriggeredRound = kind == 2 ? -1 : 40;
        Player().isDailyFirstGamePlayed = kind != 4;
        Player().lastPlayDayOfYear = -1;
    };
    for (auto _ : state) {
        prepare();
        flow.ResetTurn();
        flow.StartNewRoundByGFC();
        benchmark::DoNotOptimize(flow.GetPlayerInitialHand(true, flow.totalRoundsCount));
        benchmark::DoNotOptimize(flow.GetPlayerInitialHand(false, flow.totalRoundsCount));
        benchmark::DoNotOptimize(flow.GetFirstDiscardCard());
    }
    const char* names[] = {"unsteered", "win rate, player target", "narrow win", "after a streak", "daily first game"};
    state.SetLabel(names[kind]);
}
BENCHMARK(BM_RoundStart)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A mid-round position from a seeded deal: both hands of ten and a stock of 25.
struct Position {
    CardList player, ai, stock;
};
Position Deal(unsigned seed) {
    CardList deck;
    for (int s = 0; s < 4; ++s)
        for (int v = 1; v <= 13; ++v) deck.emplace_back(static_cast<gin::CardColor>(s), static_cast<gin::CardValue>(v));
    std::mt19937 rng(seed);
    std::shuffle(deck.begin(), deck.end(), rng);
    return {CardList(deck.begin(), deck.begin() + 10), CardList(deck.begin() + 10, deck.begin() + 20),
            CardList(deck.begin() + 27, deck.end())};
}

void BM_SteeredDraw(benchmark::State& state) {
    GameFlowController& flow = FreshSteering();
    GameInterferenceManager& executor = *flow.GetInterferenceManager();
    const int kind = static_cast<int>(state.range(0));
    std::vector<Position> positions;
    std::vector<gin::TutorialFeedingPlanner::FeedingPlan> plans;
    for (unsigned seed = 1; seed <= 64; ++seed) {
        positions.push_back(Deal(seed));
        plans.push_back(gin::TutorialFeedingPlanner::AnalyzeAndCreatePlan(&positions.back().stock,
                                                                          positions.back().player, 1, 10));
    }
    const auto tutorial = gin::GameInterferenceConfigManager::S().GetRoundConfig(7);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t index = next++ % positions.size();
        const Position& p = positions[index];
        executor.currentRoundNumber = 40;
        executor.currentRoundConfig = nullptr;
        bool isPlayer = true;
        switch (kind) {
            case 0:  // the player is to lose: a harmful card
                executor.SwitchToInterference(0, false, InterferenceSourceType::WinRate);
                break;
            case 1:  // the computer is to win and could knock: its gin plan is remade
                executor.SwitchToInterference(0, false, InterferenceSourceType::WinRate);
                executor.m_AlgorithmController->aiCanKnockTurnCount = 2;
                isPlayer = false;
                break;
            case 2:  // a narrow win
                executor.SwitchToInterference(0, true, InterferenceSourceType::NarrowWin);
                executor.SwitchInterferenceSource(InterferenceSourceType::NarrowWin);
                break;
            case 3:  // the player is to win: the helpful card of the cycle's third turn
                executor.SwitchToInterference(0, true, InterferenceSourceType::WinRate);
                executor.m_AlgorithmController->playerFeedingTurnCount = 3;
                break;
            default:  // a configured round: the player's planned gin cards
                executor.currentRoundNumber = 7;
                executor.currentRoundConfig = tutorial;
                executor.ApplyRoundConfig(*tutorial);
                executor.playerFeedingPlan = plans[index];
                executor.playerPlannedCardsFedCount = 0;
                break;
        }
        executor.currentTurn = 5;
        executor.currentPlayerHand = p.player;
        executor.currentAIHand = p.ai;
        executor.m_AlgorithmController->aiGinFeedingPlan.reset();
        if (kind == 2) benchmark::DoNotOptimize(executor.GetRecommendedCardForCloseCall(p.stock, isPlayer));
        else benchmark::DoNotOptimize(executor.GetRecommendedCard(p.stock, isPlayer));
    }
    const char* names[] = {"harmful for the player", "computer gin feeding", "narrow win", "good card for the player",
                           "configured round, planned card"};
    state.SetLabel(names[kind]);
}
BENCHMARK(BM_SteeredDraw)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
