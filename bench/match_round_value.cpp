// The round value and the match flow: copying a round (target: at most 1 µs), one action with its
// legal-action list (at most 2 µs beyond the meld analysis it triggers), whole matches to 100 on
// the value with both seats greedy (at least 10,000 rounds a second on one core) and through the
// real table (at least 200 rounds a second), and a save of the match mid-round: the record built
// from the value, JSON, cipher and the atomic write (median at most 2 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/base/PlatformLog.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/serialization/DataClass.h"
#include "game/cards/CardMeldRules.h"
#include "game/data/GameData.h"
#include "game/debug/HeadlessTable.h"
#include "game/match/GinGameManager.h"
#include "game/rules/Round.h"
#include "tools/sim/Simulation.h"
#include "tools/sim/TableSimulation.h"

namespace {

gin::Round MidRound() {
    gin::DealSetup s;
    s.seed = 777777;
    s.rules = &gin::CardMeldRules::Instance();
    gin::Round r = *gin::Round::Deal(s);
    r.Apply(gin::RoundAction::Of(gin::RoundActionKind::Pass));
    r.Apply(gin::RoundAction::Of(gin::RoundActionKind::Pass));
    return r;
}

void BM_CopyRound(benchmark::State& state) {
    const gin::Round r = MidRound();
    for (auto _ : state) {
        gin::Round copy = r;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyRound);

// A discard with its legal-action list, on a value without meld rules (no analysis triggered).
void BM_ApplyDiscardWithLegalActions(benchmark::State& state) {
    gin::Round r = MidRound();
    r.rules = nullptr;
    r.Apply(gin::RoundAction::Of(gin::RoundActionKind::DrawStock));
    for (auto _ : state) {
        gin::Round copy = r;
        const gin::RoundActions legal = copy.LegalActions();
        benchmark::DoNotOptimize(copy.Apply(legal.items[0]));
    }
}
BENCHMARK(BM_ApplyDiscardWithLegalActions);

// The same draw with the meld analysis of the new eleven-card hand, for comparison.
void BM_ApplyDrawWithMeldAnalysis(benchmark::State& state) {
    const gin::Round r = MidRound();
    for (auto _ : state) {
        gin::Round copy = r;
        benchmark::DoNotOptimize(copy.Apply(gin::RoundAction::Of(gin::RoundActionKind::DrawStock)));
    }
}
BENCHMARK(BM_ApplyDrawWithMeldAnalysis);

void BM_WholeMatchesOnTheValue(benchmark::State& state) {
    gin::sim::SimOptions o;
    o.matches = 20;
    o.checkInvariants = false;
    const auto greedy = gin::sim::PolicyByName("greedy");
    int64_t rounds = 0;
    for (auto _ : state) {
        const gin::sim::SimStats s = gin::sim::RunFastMatches(greedy, greedy, o);
        rounds += s.rounds;
        ++o.seed;
    }
    state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeMatchesOnTheValue)->Unit(benchmark::kMillisecond);

void BM_WholeMatchesThroughTheTable(benchmark::State& state) {
    engine::PlatformLog::SetEchoToStderr(false);
    gin::sim::SimOptions o;
    o.matches = 1;
    o.checkInvariants = false;
    const auto greedy = gin::sim::PolicyByName("greedy");
    int64_t rounds = 0;
    for (auto _ : state) {
        const gin::sim::SimStats s = gin::sim::RunTableMatches(greedy, greedy, o);
        if (!s.failure.empty()) state.SkipWithError(s.failure.c_str());
        rounds += s.rounds;
        ++o.seed;
    }
    state.counters["rounds_per_s"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeMatchesThroughTheTable)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveMatchMidRound(benchmark::State& state) {
    engine::PlatformLog::SetEchoToStderr(false);
    const std::string dir = engine::fs::Join(engine::Paths::TemporaryPath(), "bench-match-" + std::to_string(::getpid()));
    engine::Paths::SetPersistentDataPath(dir);
    vantor::AppConfig c;
    c.set_savePhrases("pbmtulqrvah", "hgfoytnmlrp");
    vantor::AppConfig::SetInstance(c);
    using Handler = vantor::DataClassHandler<gin::GameData>;
    Handler::ResetStateForTests();
    Handler::Load();
    gin::GameData::SetCurrent(Handler::data());
    gin::HeadlessTable table;
    if (!table.Build()) {
        state.SkipWithError("no card templates");
        return;
    }
    gin::GinGameManager& gm = gin::GinGameManager::S();
    gin::GinRummyGameData ids;
    ids.gameRandomSeed = 99;
    gm.StartNewGame(gin::GameType::Round, gin::Bid(0, 0, 100), ids, false);
    gin::HeadlessTable::Advance(6.0f, 0.05f);
    for (auto _ : state) {
        gm.SaveGameState();
        if (!Handler::Save(true)) state.SkipWithError("save failed");
    }
    gin::GameData::SetCurrent(nullptr);
    engine::fs::Remove(dir);
}
BENCHMARK(BM_SaveMatchMidRound)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
