// Cost of copying a 50-node template into the scene and of destroying the copy.
#include <benchmark/benchmark.h>

#include "engine/base/PlatformLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Startup.h"

using namespace engine;

namespace {
struct Payload : MonoBehaviour {
    ENGINE_COMPONENT(Payload)
public:
    int value = 0;
    // A template entry without "value" leaves 0 rather than failing.
    void ReadProperties(const nlohmann::json& p, TemplateContext&) override { value = p.value("value", 0); }
};

// Registers Payload here because the cells refer to it by its type name in the JSON.
std::shared_ptr<TemplateAsset> FiftyNodes() {
    ComponentRegistry::Get().Register<Payload>();
    nlohmann::json root = {{"name", "root"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 7; ++i) {
        nlohmann::json row = {{"name", "row" + std::to_string(i)}, {"children", nlohmann::json::array()}};
        for (int k = 0; k < 6; ++k)
            row["children"].push_back({{"name", "cell" + std::to_string(k)},
                                       {"components", {{{"type", "Payload"}, {"props", {{"value", k}}}}}}});
        root["children"].push_back(row);
    }
    // 1 + 7 + 42 = 50 nodes
    return TemplateAsset::FromJson(root, "bench");
}
}  // namespace

static void BM_InstantiateFiftyNodeTemplate(benchmark::State& state) {
    // The library may call this function several times to settle the iteration count, so each call
    // sets up its own engine, outside the timed loop.
    Engine::ResetForTests();
    Startup::Init();
    auto asset = FiftyNodes();
    Transform* parent = GameObject::Create("parent")->transform();
    std::vector<GameObject*> made;
    // At most 50 copies are held at once, so push_back does not reallocate inside the timed part.
    made.reserve(100000);
    for (auto _ : state) {
        made.push_back(Instantiate(*asset, parent));
        // Clearing in batches bounds the number of live copies and pauses the timer once per 50
        // iterations instead of each time. With 120 iterations, two batches go here and the last
        // 20 copies after the loop.
        if (made.size() == 50) {
            state.PauseTiming();
            for (auto* g : made) Object::DestroyImmediate(g);
            made.clear();
            state.ResumeTiming();
        }
    }
    for (auto* g : made) Object::DestroyImmediate(g);
    Engine::ResetForTests();
}
BENCHMARK(BM_InstantiateFiftyNodeTemplate);

static void BM_DestroyFiftyNodeCopy(benchmark::State& state) {
    Engine::ResetForTests();
    Startup::Init();
    auto asset = FiftyNodes();
    Transform* parent = GameObject::Create("parent")->transform();
    std::vector<GameObject*> made;
    for (auto _ : state) {
        // Each iteration needs a fresh copy to destroy, and making it must not count.
        state.PauseTiming();
        GameObject* g = Instantiate(*asset, parent);
        state.ResumeTiming();
        Object::Destroy(g);
        // No frame loop runs here, so the deferred destroys are run by hand, inside the timed
        // part.
        Scene::Get().RunDeferredDestroys();
    }
    Engine::ResetForTests();
}
BENCHMARK(BM_DestroyFiftyNodeCopy);

BENCHMARK_MAIN();
