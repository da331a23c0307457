// The resource registry and its loaders: shared reference-counted resources and the per-frame
// sweep, dependency order, asynchronous completion and release, the task limit, the factory's
// choice of kind and the new-install check of the start-up reload.
#include <gtest/gtest.h>

#include "ResWorld.h"
#include "engine/core/Template.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "framework/res/FilePath.h"
#include "framework/res/ResFactory.h"
#include "framework/res/ResHolder.h"
#include "framework/res/ResKinds.h"

using namespace vantor;
using restest::ResWorld;

namespace {

// Exercises the resource registry through loaders, the factory and the shader holder. A test
// builds a ResWorld, writes or packs its source files, queues names on a loader, then loads at
// once or steps frames until a listener runs. It then reads reference counts and states from the
// manager, which shares one entry per name among the loaders. Releasing and forgetting are
// separate steps: a count falling to zero unloads the asset, and a later sweep removes the entry.
struct Loader {
    ResLoader* l;
    explicit Loader(const char* name = "Test") : l(ResLoader::Allocate(name)) {}
    // Runs before the world's destructor where the guard is declared after the world, so the
    // loader gives up its resources while the manager still exists.
    ~Loader() {
        if (l) l->Recycle2Cache();
    }
    ResLoader* operator->() const { return l; }
};

// Both files lie in one folder and are packed into the single bundle "ui/panels". The assets are
// then found by bare name, such as "HomePanel", and depend on that bundle.
const restest::Files kPanels = {
    {"ui/panels/GamingPanel.prefab.json", restest::PanelTemplate("GamingPanel", 3)},
    {"ui/panels/HomePanel.prefab.json", restest::PanelTemplate("HomePanel", 2)},
};

}  // namespace

TEST(ResLoader, SharedResourceIsCountedAndSweptAfterTheLastRelease) {
    ResWorld world;
    world.folders().Packaged("Resources/Texts/hello.txt", "hello");
    const std::string name = "Resources/Texts/hello";
    Loader a, b;
    EXPECT_EQ(a->LoadSync(name).As<engine::TextAsset>()->text, "hello");
    b->LoadSync(name);
    IRes* res = world.mgr().GetRes(name, false);
    ASSERT_NE(res, nullptr);
    // Two loaders hold the same entry: two references, but one resource in the registry.
    EXPECT_EQ(res->refCount(), 2);
    EXPECT_EQ(world.mgr().totalResCount(), 1);

    a->ReleaseAllRes();
    // This frame gives the sweep its chance; it must pass over the entry because the second
    // loader's reference remains.
    ResWorld::Frames(1);
    EXPECT_EQ(world.mgr().GetRes(name, false), res) << "still held by the second loader";
    EXPECT_TRUE(res->asset().object);

    b->ReleaseAllRes();
    EXPECT_FALSE(res->asset().object) << "unloaded as the count reaches zero";
    EXPECT_EQ(res->resState(), eResState::kWaiting);
    EXPECT_EQ(world.mgr().GetRes(name, false), res) << "forgotten only by the sweep";
    // After this sweep the entry is gone, so res must not be dereferenced any more.
    ResWorld::Frames(1);
    EXPECT_EQ(world.mgr().GetRes(name, false), nullptr);
    EXPECT_EQ(world.mgr().totalResCount(), 0);
}

TEST(ResLoader, AHeldNameQueuedAgainCallsItsListenerAtOnceWithoutAnotherReference) {
    ResWorld world;
    world.folders().Packaged("Resources/Texts/hello.txt", "hello");
    Loader loader;
    loader->LoadSync("Resources/Texts/hello");
    int calls = 0;
    // The resource is ready, so the listener runs inside this call. Adding ok counts successes
    // only: a result of 1 shows both that it was called and that it was told of success.
    EXPECT_TRUE(loader->Add2Load("Resources/Texts/hello", [&](bool ok, IRes*) { calls += ok; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.mgr().GetRes("Resources/Texts/hello", false)->refCount(), 1);
    EXPECT_EQ(loader->heldCount(), 1u);
}

TEST(ResLoader, AHeldNameThatFailedIsLoadedAgainWhenQueuedAgain) {
    ResWorld world;
    restest::LogCapture log;
    const std::string name = "Resources/Texts/late";
    for (const bool async : {false, true}) {
        SCOPED_TRACE(async ? "asynchronous" : "synchronous");
        // Both passes share one world, and the first pass leaves the file behind. Without this
        // removal the asynchronous pass would find it and never see the failure it is meant to
        // recover from.
        engine::fs::Remove(world.folders().packaged() + "/Resources/Texts/late.txt");
        Loader loader;
        EXPECT_FALSE(loader->LoadSync(name).object);
        ASSERT_EQ(loader->heldCount(), 1u) << "the failed resource stays held";

        world.folders().Packaged("Resources/Texts/late.txt", "here now");
        engine::Resources::UnloadUnusedAssets();
        if (!async) {
            auto text = loader->LoadSync(name).As<engine::TextAsset>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text, "here now");
        } else {
            // Starts at -1 so that a listener never called can be told from one called with a
            // failure, which would store 0.
            int ok = -1;
            bool done = false;
            loader->Add2Load(name, [&](bool result, IRes*) { ok = result; });
            loader->LoadAsync([&] { done = true; });
            ASSERT_TRUE(ResWorld::FramesUntil([&] { return done; }, 30)) << "the load must complete";
            EXPECT_EQ(ok, 1);
        }
        // The retry reuses the reference kept from the failed attempt instead of taking a second
        // one.
        EXPECT_EQ(world.mgr().GetRes(name, false)->refCount(), 1);
        loader->ReleaseAllRes();
        // The sweep must forget the name before the next pass, which needs to start from an
        // unknown resource.
        ResWorld::Frames(1);
    }
}

TEST(ResLoader, ABundleAssetWaitsForItsBundle) {
    ResWorld world;
    world.PackPackaged(kPanels);
    Loader loader;
    std::vector<std::string> order;
    auto note = [&](bool ok, IRes* r) { order.push_back((ok ? "+" : "-") + r->name()); };
    // The asset is queued ahead of its bundle on purpose: the completion order checked below then
    // comes from the dependency and not from the order of the calls.
    ASSERT_TRUE(loader->Add2Load("GamingPanel", note));
    ASSERT_TRUE(loader->Add2Load("ui/panels", note));
    bool done = false;
    loader->LoadAsync([&] { done = true; });
    // With false the lookup only reports what is registered and creates nothing, so it can also
    // show that a name is absent.
    IRes* bundle = world.mgr().GetRes("ui/panels", false);
    IRes* panel = world.mgr().GetRes("GamingPanel", false);
    ASSERT_TRUE(bundle && panel);
    EXPECT_EQ(bundle->resState(), eResState::kLoading);
    EXPECT_EQ(panel->resState(), eResState::kWaiting) << "not started before its bundle is ready";
    ASSERT_TRUE(ResWorld::FramesUntil([&] { return done; }));
    EXPECT_EQ(order, (std::vector<std::string>{"+ui/panels", "+GamingPanel"}));
    auto panelTemplate = world.mgr().GetAsset<engine::TemplateAsset>("GamingPanel");
    ASSERT_NE(panelTemplate, nullptr);
    EXPECT_EQ(panelTemplate->prototype()->name(), "GamingPanel");
    EXPECT_EQ(bundle->refCount(), 1) << "the bundle was queued once, as the asset's dependency and by name";
    EXPECT_TRUE(loader->IsAllResLoadSuccess());
    EXPECT_FLOAT_EQ(loader->progress(), 1.0f);
}

TEST(ResLoader, AsynchronousCompletion) {
    ResWorld world;
    world.PackPackaged(kPanels);
    {
        SCOPED_TRACE("nothing to load: the listener runs at once, once");
        Loader loader;
        int calls = 0;
        loader->LoadAsync([&] { ++calls; });
        // Further frames must not call the listener a second time.
        ResWorld::Frames(2);
        EXPECT_EQ(calls, 1);
    }
    {
        SCOPED_TRACE("a second LoadAsync replaces the first listener");
        Loader loader;
        loader->Add2Load("HomePanel");
        int first = 0, second = 0;
        loader->LoadAsync([&] { ++first; });
        // Both calls wait for the same load, and a loader keeps one listener; the first is dropped
        // without being told.
        loader->LoadAsync([&] { ++second; });
        ASSERT_TRUE(ResWorld::FramesUntil([&] { return second > 0; }));
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }
    {
        SCOPED_TRACE("a resource another loader finished meanwhile counts as done");
        Loader early, late;
        // Queued while still unloaded, so this loader counts it as outstanding. The other loader
        // then finishes it, and LoadAsync notices that and calls the listener before returning,
        // which is why no frame is stepped before the check.
        late->Add2Load("HomePanel");
        early->LoadSync("HomePanel");
        bool done = false;
        late->LoadAsync([&] { done = true; });
        EXPECT_TRUE(done);
    }
}

TEST(ResLoader, ReleasingWhatALoadWaitsForDropsTheListener) {
    ResWorld world;
    world.PackPackaged(kPanels);
    {
        SCOPED_TRACE("everything it waits for released: the listener is dropped, never called");
        Loader loader;
        loader->Add2Load("HomePanel");
        bool called = false;
        loader->LoadAsync([&] { called = true; });
        loader->ReleaseRes("HomePanel");  // still queued behind its bundle
        EXPECT_EQ(loader->loadingCount(), 1) << "the bundle is still on its way";
        // The count now reaches zero through releases and not through completed loads, so it must
        // not be taken for completion.
        loader->ReleaseRes("ui/panels");
        EXPECT_EQ(loader->loadingCount(), 0);
        ResWorld::Frames(5);
        EXPECT_FALSE(called);
        // The bundle finished loading all the same and stays until a sweep finds it idle.
        EXPECT_EQ(world.mgr().GetRes("ui/panels", false)->resState(), eResState::kReady);
        // Nothing changes a reference count from here on, so the sweep has to be requested by
        // hand.
        world.mgr().SetResMapDirty();
        ResWorld::Frames(1);
        EXPECT_EQ(world.mgr().GetRes("ui/panels", false), nullptr);
    }
    {
        SCOPED_TRACE("a resource released while it loads no longer counts: the others complete the load");
        world.folders().Packaged("Resources/Texts/a.txt", "a");
        world.folders().Packaged("Resources/Texts/b.txt", "b");
        Loader loader;
        loader->Add2Load("Resources/Texts/a");
        loader->Add2Load("Resources/Texts/b");
        int called = 0;
        loader->LoadAsync([&] { ++called; });
        // Makes sure the release below really hits a load under way and not one that is waiting or
        // finished.
        ASSERT_EQ(world.mgr().GetRes("Resources/Texts/a", false)->resState(), eResState::kLoading);
        loader->ReleaseRes("Resources/Texts/a");
        EXPECT_EQ(loader->loadingCount(), 1);
        // Only b is left to wait for. Its completion calls the listener once, and the late result
        // of a must not add a second call.
        ASSERT_TRUE(ResWorld::FramesUntil([&] { return called > 0; }, 10));
        EXPECT_EQ(called, 1);
        EXPECT_EQ(loader->heldCount(), 1u);
    }
}

TEST(ResLoader, AtMostEightTasksRunAndAReleasedWaitingOneFailsWithoutLoading) {
    ResWorld world;
    Loader loader;
    // One more than the limit of eight: t0 to t7 start, and t8 stays in the waiting queue.
    for (int i = 0; i < 9; ++i) {
        world.folders().Packaged("Resources/Texts/t" + std::to_string(i) + ".txt", "text");
        loader->Add2Load("Resources/Texts/t" + std::to_string(i));
    }
    bool done = false;
    loader->LoadAsync([&] { done = true; });
    EXPECT_EQ(world.mgr().runningTaskCount(), ResMgr::kMaxTaskCount);
    EXPECT_EQ(world.mgr().waitingTaskCount(), 1u);
    // The engine sees eight requests as well, so the waiting task has not reached it.
    EXPECT_EQ(engine::Resources::PendingCount(), 8u);
    // Released before its turn. When a slot frees up, the task must end without asking the engine
    // for the file, and it must still give its slot back, or the running count would never return
    // to zero.
    loader->ReleaseRes("Resources/Texts/t8");
    IRes* last = world.mgr().GetRes("Resources/Texts/t8", false);
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(ResWorld::FramesUntil([&] { return world.mgr().runningTaskCount() == 0; }));
    EXPECT_TRUE(done);
    EXPECT_EQ(last->resState(), eResState::kWaiting);
    EXPECT_FALSE(last->asset().object) << "its load never started";
    EXPECT_EQ(loader->heldCount(), 8u);
    // Covers the eight resources still held; the released one no longer affects the result.
    EXPECT_TRUE(loader->IsAllResLoadSuccess());
}

TEST(ResFactory, ListedNamesFirstThenPrefixes) {
    ResWorld world;
    restest::LogCapture log;
    AssetDataTable& table = AssetDataTable::S();
    AssetDataPackage* group = nullptr;
    table.AddAssetBundleName("ui/a", {}, "d", 1, 1, &group);
    // Index 0 ties the asset to the bundle added just above. The name is listed in lower case
    // while the case below asks for it with capitals, so the match ignores case.
    group->AddAssetData(AssetData("netimage:https://h/x.png", 0, 1));
    table.SwitchLanguage("cn");
    struct Case { std::string name; const char* kind; };
    // The two image names differ only in being listed: x.png is in the table and becomes an
    // AssetRes despite its prefix, while y.png is not and falls through to the prefix rule. The
    // last name fits neither and yields null.
    const Case cases[] = {
        {"Resources/UI/UIRoot", "InternalRes"},      {"NetImage:https://h/y.png", "NetImageRes"},
        {"NetText:https://h/t", "NetTextRes"},        {"HotUpdateRes:x", "HotUpdateRes"},
        {"LocalMusic:/tmp/a.clip.json", "LocalAudioRes"}, {"ui/a", "AssetBundleRes"},
        {"NetImage:https://h/x.png", "AssetRes"},    {"somewhere", nullptr},
    };
    for (const auto& c : cases) {
        IRes* res = ResFactory::Create(c.name);
        const char* kind = !res                               ? nullptr
                           : dynamic_cast<AssetBundleRes*>(res) ? "AssetBundleRes"
                           : dynamic_cast<AssetRes*>(res)       ? "AssetRes"
                           : dynamic_cast<InternalRes*>(res)    ? "InternalRes"
                           : dynamic_cast<NetImageRes*>(res)    ? "NetImageRes"
                           : dynamic_cast<NetTextRes*>(res)     ? "NetTextRes"
                           : dynamic_cast<HotUpdateRes*>(res)   ? "HotUpdateRes"
                           : dynamic_cast<LocalAudioRes*>(res)  ? "LocalAudioRes"
                                                                : "other";
        EXPECT_STREQ(kind ? kind : "none", c.kind ? c.kind : "none") << c.name;
        // A created resource was never registered with the manager, so the test has to hand it
        // back itself.
        if (res) res->Recycle2Cache();
    }
    EXPECT_TRUE(log.has("Not Find ResCreate For Res:somewhere", engine::LogType::Error));
    // An explicit type skips the choice by name; one out of range gives null and an error of its
    // own.
    EXPECT_EQ(ResFactory::Create("x", 9), nullptr);
    EXPECT_TRUE(log.has("Invalid assetType :9", engine::LogType::Error));
}

TEST(ResFactory, DependenciesFromAListNeverBecomeFetches) {
    ResWorld world;
    restest::LogCapture log;
    // One dependency has a fetch prefix and the other a built-in resource prefix; neither is
    // itself in the list. Queued by name alone they would reach the factory's prefix rules, so a
    // list could trigger a network request.
    AssetDataTable::S().AddAssetBundleName("ui/a", {"NetText:https://h/t", "Resources/Texts/x"}, "d", 1, 1);
    AssetDataTable::S().SwitchLanguage("cn");
    Loader loader;
    // Queuing still succeeds and holds the bundle alone. No load is started, so the checks concern
    // only what was queued.
    EXPECT_TRUE(loader->Add2Load("ui/a"));
    EXPECT_EQ(world.mgr().GetRes("NetText:https://h/t", false), nullptr);
    EXPECT_EQ(world.mgr().GetRes("Resources/Texts/x", false), nullptr);
    EXPECT_EQ(loader->heldCount(), 1u);
}

TEST(ResMgr, NewInstallCheckToleratesABuildTimeOffByOne) {
    const int64_t packagedTime = 5000000000;  // above 32 bits: only the low 32 bits are compared
    // 5000000000 minus 4294967296 leaves 705032704, which fits a signed 32-bit preference.
    const int packagedLow = static_cast<int32_t>(packagedTime);
    struct Case { const char* label; bool storeKey; int offset; bool newInstall; };
    // The stored value may differ by one either way: 705032703 and 705032705 still count as the
    // same install, 705032702 and 705032706 do not. With nothing stored it is a new install.
    const Case cases[] = {
        {"nothing stored", false, 0, true}, {"same", true, 0, false}, {"one below", true, -1, false},
        {"one above", true, 1, false},      {"two below", true, -2, true}, {"two above", true, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ResWorld world;
        restest::LogCapture log;
        // Pack is called directly because PackPackaged would reload at once, before the downloaded
        // bundle and the stored keys are in place.
        ResWorld::Pack(kPanels, world.folders().packaged() + "/Assets/", packagedTime);
        // A bundle downloaded earlier, older than the packaged one, with its list.
        const std::string downloaded = world.folders().persistent() + "/Res/Assets/";
        ResWorld::Pack({{"ui/panels/GamingPanel.prefab.json", restest::PanelTemplate("Old", 1)}}, downloaded, packagedTime - 10);
        if (c.storeKey) {
            engine::PlayerPrefs::SetString(ResMgr::INNER_RES_PACKAGE, "ui");
            engine::PlayerPrefs::SetInt(ResMgr::INNER_RES_BUILDTIME, packagedLow + c.offset);
        }
        world.Reload();
        EXPECT_TRUE(log.has(std::string("Check Is New Install:") + (c.newInstall ? "True" : "False"), engine::LogType::Info));
        // A new install deletes the earlier downloads; otherwise they stay on disk, even though
        // the packaged list is newer.
        EXPECT_EQ(engine::fs::Exists(downloaded + "ui/panels"), !c.newInstall);
        // A tolerated difference is not corrected: with offset -1 the stored value stays
        // 705032703. Only a new install writes the packaged time.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ResMgr::INNER_RES_BUILDTIME), c.newInstall ? packagedLow : packagedLow + c.offset);
        // Either way the packaged list wins over the older downloaded one.
        EXPECT_EQ(AssetDataTable::S().GetAssetDataPackage("ui")->buildTime(), packagedTime);
    }
}

TEST(ResHolder, ShadersByNameFirstLoadedWins) {
    ResWorld world;
    restest::LogCapture log;
    engine::Material::RegisterResourceKinds();
    // Both files declare the same shader name but different defaults, so finding _A shows that the
    // first one was kept.
    world.folders().Packaged("Resources/Shaders/a.shader.json", R"({"name":"UI/Grey","floats":{"_A":1}})");
    world.folders().Packaged("Resources/Shaders/b.shader.json", R"({"name":"UI/Grey","floats":{"_B":1}})");
    ResHolder& holder = ResHolder::ResetInstance();
    holder.LoadAllShader({"Resources/Shaders/a", "Resources/Shaders/b"});
    ASSERT_TRUE(ResWorld::FramesUntil([&] { return holder.loader()->loadingCount() == 0; }));
    auto shader = ShaderFinder::FindShader("UI/Grey");
    ASSERT_NE(shader, nullptr);
    EXPECT_TRUE(shader->floatDefaults.count("_A"));
    EXPECT_TRUE(log.has("Already all Shader:UI/Grey", engine::LogType::Warning));
    EXPECT_EQ(ShaderFinder::FindShader("UI/Nowhere"), nullptr);
    // The lookup by file name returns the same object as the lookup by shader name. A miss gives
    // null in both, and the file lookup also logs an error.
    EXPECT_EQ(ShaderFinder::FindShaderByFileName("Resources/Shaders/a"), shader);
    EXPECT_EQ(ShaderFinder::FindShaderByFileName("Resources/Shaders/none"), nullptr);
    EXPECT_TRUE(log.has("Not Find Shader:Resources/Shaders/none", engine::LogType::Error));
    // Replaces the holder while the world still exists, so the shaders and the loader it kept do
    // not carry over into another test. The reference taken above is not to be used after this.
    ResHolder::ResetInstance();
}
