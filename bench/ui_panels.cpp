// The panel manager's hot paths, on the packaged mask panel template: opening a cached panel
// (the open, the re-sort that sorts, shows and delivers the open call) and the visibility pass
// over ten open panels.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/platform/Startup.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/UIData.h"
#include "framework/ui/UIMgr.h"

namespace {

constexpr const char* kMaskPanel = "Common/MaskPanel";

// Must be repeatable: the library may call a benchmark function several times while it picks an
// iteration count, so the engine is reset and the previous run's table rows are cleared before ids
// are added again.
void SetUpUI() {
    engine::Startup::Init();
    vantor::RegisterUIComponents();
    engine::Engine::ResetForTests();
    vantor::UIDataTable::ClearForTests();
    vantor::PanelData::PREFIX_PATH = "Resources/UI/Panels/{0}";
}

void BM_OpenCachedPanel(benchmark::State& state) {
    SetUpUI();
    vantor::UIDataTable::AddPanelData(1, std::nullopt, kMaskPanel, true, 1);
    vantor::UIMgr* mgr = vantor::UIMgr::S();
    mgr->OpenPanel(1);
    engine::Engine::StepFrames(3);
    // No return is needed here: once SkipWithError is called, the range loop below runs no
    // iteration and control falls through to the final reset.
    if (!mgr->FindPanel(1)) state.SkipWithError("the panel template did not load");
    for (auto _ : state) {
        state.PauseTiming();
        // The close and the re-sort after it run with the timer paused, so the timed part holds
        // only the open, its re-sort and the lookup.
        mgr->ClosePanelAsUIID(1);
        mgr->ReSortIfNeeded();
        state.ResumeTiming();
        mgr->OpenPanel(1);
        mgr->ReSortIfNeeded();
        benchmark::DoNotOptimize(mgr->FindPanel(1));
    }
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_OpenCachedPanel)->Unit(benchmark::kMicrosecond);

void BM_VisibilityPassTenPanels(benchmark::State& state) {
    SetUpUI();
    vantor::UIMgr* mgr = vantor::UIMgr::S();
    for (int id = 1; id <= 10; ++id) {
        vantor::UIDataTable::AddPanelData(id, std::nullopt, kMaskPanel, true, 0);
        mgr->OpenPanel(id);
    }
    engine::Engine::StepFrames(3);
    if (mgr->activePanelInfoList().size() != 10 || !mgr->FindPanel(10)) state.SkipWithError("the panels did not load");
    for (auto _ : state) {
        // Dirtied on every iteration so that each timed pass has a re-sort to do, not just the
        // first.
        mgr->SetPanelSortingOrderDirty();
        mgr->ReSortIfNeeded();
    }
    engine::Engine::ResetForTests();
}
BENCHMARK(BM_VisibilityPassTenPanels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
