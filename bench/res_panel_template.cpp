// Loading a panel template of 50 nodes from an asset bundle through a loader, as the panel
// manager does for a panel registered in bundle mode: once when the template is not loaded yet
// (read from the bundle, parsed, built) and once when another owner holds it already.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Startup.h"
#include "engine/core/Template.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/base/Guid.h"
#include "engine/base/PlatformLog.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/BundlePacker.h"
#include "framework/res/FileMgr.h"
#include "framework/res/ResLoader.h"
#include "framework/res/ResMgr.h"
#include "tests/framework/res/PanelSamples.h"

namespace {

// Packaged data with one bundle holding the template, its list loaded, and the bundle loaded.
struct World {
    std::string root = engine::fs::Join(engine::Paths::TemporaryPath(), "bench-panel-" + engine::NewGuid());
    vantor::ResLoader* bundle = nullptr;

    World() {
        engine::PlatformLog::SetEchoToStderr(false);
        engine::Startup::Init();
        engine::Engine::ResetForTests();
        engine::Paths::SetPersistentDataPath(root + "/persistent");
        engine::Paths::SetPackagedDataPath(root + "/packaged");
        engine::fs::WriteAtomic(root + "/packaged/Resources/Config/ProjectConfig.json", "{}");
        engine::fs::WriteAtomic(root + "/src/ui/GamePanel/GamingPanel.prefab.json", restest::PanelTemplate("GamingPanel", 50));
        vantor::FileMgr::S().ResetForTests();
        vantor::BundlePacker::Pack(root + "/src", root + "/packaged/Assets/", 1);
        vantor::ResMgr::S()->ReloadABTable();
        bundle = vantor::ResLoader::Allocate("Bundle");
        bundle->LoadSync("ui/gamepanel");
    }
    ~World() {
        bundle->Recycle2Cache();
        engine::Engine::ResetForTests();
        engine::fs::Remove(root);
    }
};

void BM_PanelTemplateNotCached(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        vantor::ResLoader* loader = vantor::ResLoader::Allocate("PanelInfo");
        auto panel = loader->LoadSync("GamingPanel").As<engine::TemplateAsset>();
        benchmark::DoNotOptimize(panel);
        state.PauseTiming();
        if (!panel) state.SkipWithError("the template did not load");
        panel.reset();
        loader->Recycle2Cache();
        vantor::ResMgr::S()->RemoveUnusedRes();  // forgotten, so the next round loads it again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanelTemplateNotCached)->Unit(benchmark::kMicrosecond);

void BM_PanelTemplateCached(benchmark::State& state) {
    World world;
    vantor::ResLoader* holder = vantor::ResLoader::Allocate("Holder");
    holder->LoadSync("GamingPanel");
    for (auto _ : state) {
        vantor::ResLoader* loader = vantor::ResLoader::Allocate("PanelInfo");
        auto panel = loader->LoadSync("GamingPanel").As<engine::TemplateAsset>();
        benchmark::DoNotOptimize(panel);
        loader->Recycle2Cache();
    }
    holder->Recycle2Cache();
}
BENCHMARK(BM_PanelTemplateCached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
