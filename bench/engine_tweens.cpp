// The engine's cost per frame in an idle scene of 2,000 objects while 200 tweens run (moves,
// scales, rotations and fades, endless yoyo loops so they never run out), next to the same
// scene without tweens. The allocs counter is heap allocations per frame (the frame driver's
// own included), so the difference between the two is what the tweens allocate.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/CountingAllocations.h"
#include "engine/core/ColorAccess.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class BenchTint : public Component, public IColorAccess {
    ENGINE_COMPONENT(BenchTint)
public:
    Color color = Color::white();
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
};

constexpr int kObjects = 2000;
constexpr int kRows = 20;  // 20 parents with 99 children each
constexpr float kFrame = 1.0f / 60;

// Builds the scene and returns the transforms of the cells (the children).
std::vector<Transform*> BuildScene() {
    Engine::ResetForTests();
    Tweens::Reset();
    std::vector<Transform*> all;
    all.reserve(kObjects);
    for (int r = 0; r < kRows; ++r) {
        Transform* row = GameObject::Create("row" + std::to_string(r))->transform();
        row->set_position({0, static_cast<float>(r) * 50, 0});
        for (int c = 0; c < kObjects / kRows - 1; ++c) {
            Transform* t = GameObject::Create("cell" + std::to_string(c), row)->transform();
            t->set_localPosition({static_cast<float>(c) * 10, 0, 0});
            t->gameObject()->AddComponent<BenchTint>();
            all.push_back(t);
        }
    }
    return all;
}

void StartTweens(const std::vector<Transform*>& all) {
    const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce};
    int made = 0;
    for (std::size_t i = 0; made < 200; i += 9, ++made) {
        Transform* t = all[i];
        const float d = 0.5f + 0.01f * static_cast<float>(made % 50);
        Tween tw;
        switch (made % 4) {
            case 0: tw = Tweens::LocalMove(t, t->localPosition() + Vector3(0, 30, 0), d); break;
            case 1: tw = Tweens::Scale(t, 1.5f, d); break;
            case 2: tw = Tweens::LocalRotate(t, {0, 0, 45}, d); break;
            default: tw = Tweens::Fade(t->gameObject()->GetComponent<BenchTint>(), 0.2f, d); break;
        }
        tw.SetEase(eases[made % 5]).SetLoops(-1, LoopType::Yoyo);
    }
}

}  // namespace

static void BM_IdleSceneFrame(benchmark::State& state) {
    BuildScene();
    Engine::StepFrames(60, kFrame);
    const long before = bench::HeapAllocations();
    for (auto _ : state) Engine::Step(kFrame);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    Engine::ResetForTests();
}
BENCHMARK(BM_IdleSceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

static void BM_IdleSceneFrameWith200Tweens(benchmark::State& state) {
    StartTweens(BuildScene());
    Engine::StepFrames(60, kFrame);  // every tween started, lists at their steady size
    const long before = bench::HeapAllocations();
    for (auto _ : state) Engine::Step(kFrame);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = Tweens::ActiveCount();
    Tweens::Reset();
    Engine::ResetForTests();
}
BENCHMARK(BM_IdleSceneFrameWith200Tweens)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
