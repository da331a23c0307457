// The event bus: one send to ten listeners (target: at most 200 ns).
#include <benchmark/benchmark.h>

#include "framework/core/events/EventSystem.h"

namespace {

// The counter gives each call a visible effect, so the work of a send cannot be reduced to
// nothing.
struct Listener {
    long hits = 0;
    void On(int, const vantor::EventParams&) { ++hits; }
};

void BM_SendToTenListeners(benchmark::State& state) {
    vantor::EventSystem bus;
    std::vector<Listener> listeners(10);
    // The vector has its full size before the first address is taken and never grows, so the
    // listener pointers stay valid during the sends.
    for (auto& l : listeners) bus.Register(vantor::EventID::OnCoinUpdate, vantor::OnEvent(&l, &Listener::On));
    for (auto _ : state) benchmark::DoNotOptimize(bus.Send(vantor::EventID::OnCoinUpdate));
    benchmark::DoNotOptimize(listeners[9].hits);
}
BENCHMARK(BM_SendToTenListeners);

void BM_SendToTenListenersWithOneArgument(benchmark::State& state) {
    vantor::EventSystem bus;
    std::vector<Listener> listeners(10);
    for (auto& l : listeners) bus.Register(1000003, vantor::OnEvent(&l, &Listener::On));
    // Built once outside the loop, so the timing covers the send and not the making of the
    // arguments.
    const vantor::EventParams args{true};
    for (auto _ : state) benchmark::DoNotOptimize(bus.Send(1000003, args));
}
BENCHMARK(BM_SendToTenListenersWithOneArgument);

}  // namespace

BENCHMARK_MAIN();
