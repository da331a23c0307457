// Asset bundles end to end: packed by the build's packaging code, listed in the packaged
// resource lists, loaded through loaders (panel templates as the panel manager asks for them in
// bundle mode), unloaded with or without their assets, failing without hanging, and scenes
// opened from bundles.
#include <gtest/gtest.h>

#include "ResWorld.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/core/base/ResLoaderService.h"
#include "framework/core/numbers/NumberParse.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/PathHelper.h"
#include "framework/res/ResKinds.h"
#include "framework/res/SceneMgr.h"

using namespace vantor;
using restest::ResWorld;

namespace {

// Each folder that holds templates becomes one bundle, named after its path in lower case:
// "ui/gamepanel" with two panels, "ui/common" and "scenes/table". The number given to
// PanelTemplate is how many nodes the panel has.
const restest::Files kBundles = {
    {"ui/GamePanel/GamingPanel.prefab.json", restest::PanelTemplate("GamingPanel", 50)},
    {"ui/GamePanel/RoundOverPanel.prefab.json", restest::PanelTemplate("RoundOverPanel", 2)},
    {"ui/common/MaskPanel.prefab.json", restest::PanelTemplate("MaskPanel", 1)},
    {"scenes/table/Table.scene.json", R"({"name":"Table","children":[{"name":"Felt"},{"name":"Deck"}]})"},
    {"scenes/table/README.md", "left out"},
};

// Counts the object itself plus everything below it, so an object without children gives 1.
size_t NodeCount(const engine::GameObject* go) {
    size_t n = 1;
    for (const engine::Transform* child : go->transform()->children()) n += NodeCount(child->gameObject());
    return n;
}

}  // namespace

TEST(Bundles, APanelRegisteredInBundleModeLoadsThroughThePackagedList) {
    ResWorld world;
    world.PackPackaged(kBundles);
    // The panel registry keeps only the asset name of a bundle-mode path.
    const std::string name = PathHelper::FullAssetPath2Name("GamePanel/GamingPanel/GamingPanel");
    // Only the last part of the path remains. Asset names must therefore be unique within a group,
    // since the folders can't tell two of them apart.
    ASSERT_EQ(name, "GamingPanel");

    ResLoader* loader = ResLoader::Allocate("PanelInfo");
    // Only the asset is asked for. The list leads from it to "ui/gamepanel", and that bundle is
    // loaded first without the caller naming it.
    const ResAsset asset = loader->LoadSync(name);
    auto panel = asset.As<engine::TemplateAsset>();
    ASSERT_NE(panel, nullptr);
    // All 50 nodes are there, so the template came through packing and loading whole and not just
    // as a named root.
    EXPECT_EQ(NodeCount(panel->prototype()), 50u);
    engine::GameObject* copy = engine::Instantiate(*panel);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "GamingPanel");
    // The one active bundle was loaded on behalf of the panel. Giving the loader back must release
    // it as well, which the count of 0 afterwards confirms.
    EXPECT_EQ(AssetBundleRes::activeCount(), 1);
    loader->Recycle2Cache();
    EXPECT_EQ(AssetBundleRes::activeCount(), 0);

    // The framework core's loaders (audio and the like) go through the same registry once the
    // resource layer is started.
    world.mgr().InitResMgr();
    auto core = ResLoaderService::Allocate("PanelInfo");
    std::shared_ptr<engine::TemplateAsset> viaCore;
    // The callback stores the asset only on success, so a failed load leaves the pointer empty and
    // the check below catches it.
    core->Add2Load("RoundOverPanel", [&](bool ok, const ResAsset& a) { viaCore = ok ? a.As<engine::TemplateAsset>() : nullptr; });
    bool done = false;
    core->LoadAsync([&] { done = true; });
    ASSERT_TRUE(ResWorld::FramesUntil([&] { return done; }));
    ASSERT_NE(viaCore, nullptr);
    EXPECT_EQ(viaCore->prototype()->name(), "RoundOverPanel");
    // This count comes through the counters of the core service, so it shows that they are
    // connected to the resource layer as well as the loader.
    EXPECT_EQ(ResLoaderService::counters().activeAssetBundleCount, 1);
    core->Recycle2Cache();
    // Factory and counters are set on the class and would outlive this test's world. They are
    // cleared after the last loader has gone back.
    ResLoaderService::SetFactory(nullptr);
    ResLoaderService::SetCounters(nullptr);
}

// Runs the same steps twice, since the flag decides only what happens to loaded assets once their
// bundle goes; who holds which bundle is the same in both runs.
TEST(Bundles, UnloadingABundleKeepsOrDropsTheAssetsLoadedFromIt) {
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "with its assets" : "keeping its assets");
        ResWorld world;
        world.PackPackaged(kBundles);
        ResLoader* bundleHolder = ResLoader::Allocate("Bundles");
        ResLoader* assetHolder = ResLoader::Allocate("Assets");
        // Holding the bundle by its own name gives "ui/gamepanel" a second holder, besides the
        // loader that needs it for GamingPanel.
        bundleHolder->LoadSync("ui/gamepanel");
        // Only queued here; the LoadSync on the next line works off the whole queue, so both
        // panels are loaded after it.
        assetHolder->Add2Load("MaskPanel", nullptr);  // a bundle of its own, held only by this loader
        assetHolder->LoadSync("GamingPanel");
        IRes* panel = world.mgr().GetRes("GamingPanel", false);
        ASSERT_TRUE(panel->asset().object);
        assetHolder->UnloadImage(flag);
        // The two that remain are the assets GamingPanel and MaskPanel.
        EXPECT_EQ(assetHolder->heldCount(), 2u) << "only the bundles were let go";
        IRes* common = world.mgr().GetRes("ui/common", false);
        EXPECT_FALSE(common->asset().object) << "its last holder let it go";
        EXPECT_TRUE(panel->asset().object) << "the panel's bundle is still held by the other loader";
        // Now the last holder of "ui/gamepanel" goes, and only at this point does the flag given
        // earlier take effect on GamingPanel: false keeps the loaded template, true drops it.
        bundleHolder->Recycle2Cache();
        EXPECT_EQ(static_cast<bool>(panel->asset().object), !flag);
        // MaskPanel's bundle had a single holder, so its fate was settled by UnloadImage itself.
        // The outcome follows the same flag.
        EXPECT_EQ(world.mgr().GetRes("MaskPanel", false)->asset().object != nullptr, !flag);
        assetHolder->Recycle2Cache();
    }
}

TEST(Bundles, FailuresStillCompleteTheLoad) {
    ResWorld world;
    restest::LogCapture log;
    world.PackPackaged(kBundles);
    // Removed after packing, so the list still promises the bundle. The failure then comes from
    // opening the file and not from the lookup.
    engine::fs::Remove(world.folders().packaged() + "/Assets/ui/common");  // listed, but its file is gone
    // The group "ui" has two bundles, with indices 0 and 1, so index 7 points at nothing and the
    // asset can't be traced to a bundle.
    AssetDataTable::S().GetAssetDataPackage("ui")->AddAssetData(AssetData("orphan", 7, 1));  // names no bundle

    struct Case { std::string name; std::string error; };
    const Case cases[] = {
        {"MaskPanel", "Failed to Load Asset, Not Find AssetBundleImage:ui/common"},
        {"orphan", "Not Find AssetBundle In Config:7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ResLoader* loader = ResLoader::Allocate("Test");
        // Starts as true, so that false afterwards proves the callback ran and reported the
        // failure.
        bool result = true;
        loader->Add2Load(c.name, [&](bool ok, IRes*) { result = ok; });
        bool done = false;
        loader->LoadAsync([&] { done = true; });
        // The completion callback must come even when everything failed. Code that waits for a
        // loader, such as a panel being opened, would otherwise wait for good.
        ASSERT_TRUE(ResWorld::FramesUntil([&] { return done; }, 30)) << "the load must complete";
        EXPECT_FALSE(result);
        EXPECT_FALSE(loader->IsAllResLoadSuccess());
        EXPECT_TRUE(log.has(c.error, engine::LogType::Error)) << c.error << " / " << ::testing::PrintToString(log.texts(engine::LogType::Error));
        // A failed resource returns to the waiting state instead of staying in the loading one,
        // which leaves it ready to be asked for again.
        EXPECT_EQ(world.mgr().GetRes(c.name, false)->resState(), eResState::kWaiting);
        loader->Recycle2Cache();
    }
    EXPECT_EQ(world.mgr().GetRes("ui/common", false)->resState(), eResState::kWaiting) << "a missing bundle file fails";
}

TEST(Bundles, TheUIStrategyQueuesEveryAssetOfALoadedBundle) {
    ResWorld world;
    world.PackPackaged(kBundles);
    // The strategy is passed when the loader is taken. It reacts to a finished bundle by adding
    // that bundle's assets to the same loader.
    ResLoader* loader = ResLoader::Allocate("UI", &UILoaderStrategy::S());
    bool done = false;
    loader->Add2Load("ui/gamepanel");
    // Completion has to wait for the assets queued during the load as well, not just for the
    // bundle that was there at the start.
    loader->LoadAsync([&] { done = true; });
    ASSERT_TRUE(ResWorld::FramesUntil([&] { return done; }));
    // One bundle plus its two panels, GamingPanel and RoundOverPanel, though only the bundle was
    // requested.
    EXPECT_EQ(loader->heldCount(), 3u);
    EXPECT_TRUE(world.mgr().GetAsset<engine::TemplateAsset>("GamingPanel"));
    EXPECT_TRUE(world.mgr().GetAsset<engine::TemplateAsset>("RoundOverPanel"));
    loader->Recycle2Cache();
}

TEST(SceneMgr, ScenesFromBundles) {
    ResWorld world;
    restest::LogCapture log;
    world.PackPackaged(kBundles);
    SceneMgr* scenes = SceneMgr::S();
    ASSERT_NE(scenes, nullptr);

    ASSERT_TRUE(scenes->LoadABSceneFromSync("Table"));
    EXPECT_EQ(engine::Scene::Get().sceneName(), "Table");
    ASSERT_NE(engine::GameObject::Find("Felt"), nullptr);
    ResLoader* first = scenes->currentLoader();
    ASSERT_NE(first, nullptr);
    // The loader stays the current one although it holds nothing any more: the open scene has its
    // own objects and doesn't need the bundle.
    EXPECT_EQ(first->heldCount(), 0u) << "the bundle is released once the scene is open";

    std::vector<std::pair<std::string, bool>> results;
    auto note = [&](const std::string& n, bool ok) { results.emplace_back(n, ok); };
    // Taken as a baseline, since a loader is already in use for the open scene. Only a change from
    // here would mean that one was not given back.
    const int loaders = ResLoader::activeResLoaderCount();
    scenes->LoadABSceneAsync("Nowhere", note);
    EXPECT_TRUE(log.has("Not Find AssetData For Asset:Nowhere", engine::LogType::Error));
    EXPECT_EQ(scenes->currentLoader(), first) << "nothing was loaded for a scene the list lacks";
    EXPECT_EQ(ResLoader::activeResLoaderCount(), loaders) << "the loader taken for it went back to its pool";
    // The synchronous form reports through its return value, so this adds nothing to the results
    // collected by the callback.
    EXPECT_FALSE(scenes->LoadABSceneFromSync("Nowhere"));
    EXPECT_EQ(ResLoader::activeResLoaderCount(), loaders);

    scenes->LoadABSceneAsync("Table", note, engine::LoadSceneMode::Additive);
    // The old pointer is only compared here and not followed, because its loader has already been
    // given back.
    EXPECT_NE(scenes->currentLoader(), first) << "the previous scene's loader went first";
    // Two results are awaited: the failure of "Nowhere" and the success of "Table". The order is
    // checked next, so the failure must not arrive late.
    ASSERT_TRUE(ResWorld::FramesUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results[0], std::make_pair(std::string("Nowhere"), false));
    EXPECT_EQ(results[1], std::make_pair(std::string("Table"), true));
    // One copy of the scene has at most three nodes, Table, Felt and Deck, so a fourth transform
    // needs the second copy beside it.
    EXPECT_EQ(engine::Scene::Get().FindObjectsOfType<engine::Transform>().size() >= 4, true) << "added beside the first";
}

TEST(BundlePacker, RefusesSourcesItCannotPackFaithfully) {
    restest::DataFolders folders;
    restest::LogCapture log;
    struct Case { restest::Files files; std::string error; };
    // A bundle is a folder inside a group folder, so a file at the top or directly in "ui" has no
    // place. Nested bundles are refused too. In the last case "Panel" and "panel" are equal
    // without case, and neither the different bundle nor the different kind makes them distinct
    // within the group "ui".
    const Case cases[] = {
        {{{"Loose.prefab.json", "{}"}}, "lies directly in the bundle folder"},
        {{{"ui/A.prefab.json", "{}"}}, "needs a group folder above it"},
        {{{"ui/a/A.prefab.json", "{}"}, {"ui/a/b/B.prefab.json", "{}"}}, "lies inside bundle"},
        {{{"ui/my panel/A.prefab.json", "{}"}}, "not a safe relative name"},
        {{{"ui/a/Panel.prefab.json", "{}"}, {"ui/b/panel.sprite.json", "{}"}}, "has no name of its own"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Both paths use the same number, as the first is finished before the second raises n.
        // Each case gets its own folders and can't be refused because of files from the one
        // before.
        const std::string src = folders.root() + "/src" + std::to_string(n), out = folders.root() + "/out" + std::to_string(n++) + "/";
        for (const auto& [path, content] : c.files) engine::fs::WriteAtomic(src + "/" + path, content);
        std::string error;
        EXPECT_FALSE(BundlePacker::Pack(src, out, 1, &error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // A source folder that doesn't exist counts as nothing to pack: success, and no group folder
    // is written.
    EXPECT_TRUE(BundlePacker::Pack(folders.root() + "/absent", folders.root() + "/none/", 1, &error)) << error;
    EXPECT_FALSE(engine::fs::Exists(folders.root() + "/none/ui"));
}

TEST(BundlePacker, NamedSourcesPackTheirFolderAndSubFoldersInPlace) {
    restest::DataFolders folders;
    restest::LogCapture log;
    const std::string src = folders.root() + "/src";
    const restest::Files files = {
        {"Bundles/ui/extra/Extra.prefab.json", "{}"},
        {"Panels/Common/MaskPanel.prefab.json", restest::PanelTemplate("MaskPanel", 1)},
        {"Panels/Common/MaskPanel.sprite.json", "{}"},  // not a template: left out
        {"Panels/Common/README.md", "left out"},
        {"Panels/Game/Gaming/GamingPanel.prefab.json", restest::PanelTemplate("GamingPanel", 2)},
        {"Panels/Game/Gaming/Sub/Picture.png", "not a template"},
        {"Panels/Game/Tie/TiePanel.prefab.json", "{}"},
    };
    for (const auto& [path, content] : files) engine::fs::WriteAtomic(src + "/" + path, content);
    // A source is a folder, a bundle name and a file ending. With both strings empty, bundle names
    // come from the sub-folders and every kind is taken. With a name, the folder itself may be a
    // bundle and sub-folders extend the name: Panels/Game/Gaming becomes "ui/panels/game/gaming".
    const std::vector<BundlePacker::Source> sources = {
        {src + "/Bundles", "", ""},
        {src + "/Panels/Common", "ui/panels/common", ".prefab.json"},
        {src + "/Panels/Game/", "ui/panels/game", ".prefab.json"},
    };
    const std::string out = folders.root() + "/out/";
    std::string error;
    ASSERT_TRUE(BundlePacker::Pack(sources, out, 7, &error)) << error;
    // Packing only reads the sources. They are still in their places afterwards, including the
    // files that were left out.
    for (const auto& [path, content] : files) EXPECT_TRUE(engine::fs::Exists(src + "/" + path)) << path;

    AssetDataTable table;
    table.LoadPackageFromFile(out + "ui/asset_bundle_config.txt");
    table.SwitchLanguage("cn");
    struct Want { const char* asset; const char* bundle; };
    for (const Want& w : {Want{"extra", "ui/extra"}, Want{"MaskPanel", "ui/panels/common"},
                          Want{"gamingpanel", "ui/panels/game/gaming"}, Want{"TiePanel", "ui/panels/game/tie"}}) {
        const AssetData* entry = table.GetAssetData(w.asset);
        ASSERT_NE(entry, nullptr) << w.asset;
        // The asset lookup above takes any case, but the bundle lookup needs the stored name,
        // hence the conversion: "MaskPanel" has to be passed as "maskpanel".
        EXPECT_EQ(table.GetAssetBundleName(ToLowerAscii(w.asset), entry->assetBundleIndex()), w.bundle) << w.asset;
    }
    auto common = AssetBundle::LoadFromFile(out + "ui/panels/common");
    ASSERT_NE(common, nullptr);
    // Three files lie in that folder, but only the one ending in ".prefab.json" is packed. The
    // sprite would otherwise have clashed with the template's name.
    EXPECT_EQ(common->GetAllAssetNames().size(), 1u);
    EXPECT_TRUE(common->Contains("maskpanel"));

    // The folder Sub holds only a picture, so it forms no bundle, and for the same reason it isn't
    // refused for lying inside one.
    EXPECT_EQ(table.GetABUnit("ui/panels/game/gaming/sub"), nullptr);

    // A named source's files meet the others' checks: an asset name taken twice in a group, a
    // template in a folder below one that holds templates.
    struct Case { const char* path; const char* error; };
    int n = 0;
    // MaskPanel is already taken by "ui/panels/common", and "ui/extra" belongs to the same group,
    // so the check reaches across sources. The second case puts a template into Sub, which turns
    // it into a bundle inside "ui/panels/game/gaming".
    for (const Case& c : {Case{"Bundles/ui/extra/MaskPanel.prefab.json", "has no name of its own"},
                          Case{"Panels/Game/Gaming/Sub/Deep.prefab.json", "lies inside bundle"}}) {
        engine::fs::WriteAtomic(src + "/" + c.path, "{}");
        EXPECT_FALSE(BundlePacker::Pack(sources, folders.root() + "/bad" + std::to_string(n++) + "/", 7, &error)) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Removed again so that the next case fails for its own reason and not for this file.
        engine::fs::Remove(src + "/" + c.path);
    }
}
