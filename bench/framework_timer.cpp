// Per-frame cost of the framework timer while many items are pending and none is due: the
// update reads the three clocks and looks at the top of each queue only.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "framework/core/time/Timer.h"

namespace {

void BM_TimerUpdateNothingDue(benchmark::State& state) {
    engine::Engine::ResetForTests();
    engine::Time::SetManualRealtime(false);  // real time read from the steady clock, as in the game
    vantor::MonoSingleton::set_isApplicationQuit(false);
    vantor::Timer* timer = vantor::Timer::S();
    const int pending = static_cast<int>(state.range(0));
    int fired = 0;
    for (int i = 0; i < pending; ++i) {
        const float delay = 1.0e6f + static_cast<float>(i);
        vantor::Run<int> cb = [&fired](int) { ++fired; };
        switch (i % 3) {
            case 0: timer->Post2Really(std::move(cb), delay, -1); break;
            case 1: timer->Post2Scale(std::move(cb), delay, 1); break;
            default: timer->Post2UnStop(std::move(cb), delay, 3); break;
        }
    }
    for (auto _ : state) {
        timer->Update();
        benchmark::ClobberMemory();
    }
    if (fired != 0) state.SkipWithError("an item fired");
    state.counters["pending"] = timer->pendingCount();
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_TimerUpdateNothingDue)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
