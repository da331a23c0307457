// Panels registered in bundle mode load through the resource lists: the asset name of the
// descriptor is found in a packed bundle, and a list entry that names no bundle fails the open
// cleanly with its error.
#include "UITestSupport.h"

#include "engine/prefs/PlayerPrefs.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/BundlePacker.h"
#include "framework/res/FileMgr.h"
#include "framework/res/ProjectPathConfig.h"
#include "framework/res/ResMgr.h"

using namespace vantor;
using namespace uitest;

namespace {

// Gives each test its own persistent folder, preferences and resource lists below root_, on top of
// what UIFixture prepares.
class BundlePanels : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        engine::Paths::SetPersistentDataPath(root_ + "/persistent");
        engine::PlayerPrefs::SetFolder(root_ + "/persistent");
        engine::PlayerPrefs::DeleteAll();
        engine::fs::WriteAtomic(root_ + "/Resources/Config/ProjectConfig.json", "{}");
        // These resets follow the new paths and the project config, so that whatever is read from
        // here on comes from this test's folder and not from an earlier one.
        FileMgr::S().ResetForTests();
        ProjectPathConfig::Reset();
        AssetDataTable::ResetInstance();
    }
    void TearDown() override {
        // Bundle mode is static, so leaving it on would change how panels load in later tests.
        UIDataTable::SetABMode(false);
        engine::Engine::ResetForTests();
        AssetDataTable::ResetInstance();
        ProjectPathConfig::Reset();
        engine::Paths::SetPersistentDataPath("");
        UIFixture::TearDown();
        FileMgr::S().ResetForTests();
    }
    // Packs `files` (path below the bundle sources, content) into the packaged bundle folder and
    // reads the lists.
    void PackBundles(const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string src = root_ + "/bundle-src";
        for (const auto& [path, content] : files) engine::fs::WriteAtomic(src + "/" + path, content);
        std::string error;
        // A failed ASSERT leaves only this helper, not the test that called it; the test would go
        // on with lists that were not reloaded.
        ASSERT_TRUE(BundlePacker::Pack(src, root_ + "/Assets/", 1000, &error)) << error;
        // Has to follow the packing: the lists in memory do not know the new bundle until they are
        // read again.
        ResMgr::S()->ReloadABTable();
    }
    // A failed open also calls back, with a null panel. The separate `called` flag keeps that
    // apart from an open that never completes within 60 frames.
    AbstractPanel* OpenAndWait(int id) {
        bool called = false;
        AbstractPanel* got = nullptr;
        Mgr()->OpenPanel(id, vantor::Run<AbstractPanel*>([&](AbstractPanel* p) {
                             called = true;
                             got = p;
                         }),
                         {});
        for (int i = 0; i < 60 && !called; ++i) Frames(1);
        EXPECT_TRUE(called) << "the open must complete";
        return got;
    }
};

}  // namespace

TEST_F(BundlePanels, ABundleModePanelOpensFromItsPackedBundle) {
    // The folder gives the bundle its name in small letters, "ui/gamepanel", and the file gives
    // the asset name, "GamingPanel". Both are looked up further down.
    PackBundles({{"ui/GamePanel/GamingPanel.prefab.json", PanelJson({"FromBundle"}).dump()}});
    UIDataTable::SetABMode(true);
    // Registered with bundle mode already on. The descriptor then shortens
    // "GamePanel/GamingPanel/GamingPanel" to its last part, which is the name that the resource
    // lists know.
    UIDataTable::AddPanelData(7, std::nullopt, "GamePanel/GamingPanel/GamingPanel", true, 0);
    ASSERT_EQ(UIDataTable::Get(7)->fullPath(), "GamingPanel");
    ASSERT_FALSE(engine::fs::Exists(root_ + "/Resources/UI/Panels/GamePanel")) << "no packaged copy to fall back on";

    auto* panel = dynamic_cast<ProbePanel*>(OpenAndWait(7));
    ASSERT_NE(panel, nullptr) << ::testing::PrintToString(logs_.texts(engine::LogType::Error));
    EXPECT_EQ(panel->tag, "FromBundle");
    IRes* bundle = ResMgr::S()->GetRes("ui/gamepanel", false);
    ASSERT_NE(bundle, nullptr) << "loaded as the panel's dependency";
    EXPECT_EQ(bundle->resState(), eResState::kReady);
    IRes* asset = ResMgr::S()->GetRes("GamingPanel", false);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->refCount(), 1) << "held by the panel's loader";
}

TEST_F(BundlePanels, AListEntryThatNamesNoBundleFailsTheOpenWithItsError) {
    PackBundles({{"ui/GamePanel/GamingPanel.prefab.json", PanelJson({"FromBundle"}).dump()}});
    // Only one bundle was packed, so the bundle index 7 points at nothing, and it comes back in
    // the error line. The entry has to be added after PackBundles, which loads the "ui" package it
    // goes into. Its name is in small letters and still matches "OrphanPanel".
    AssetDataTable::S().GetAssetDataPackage("ui")->AddAssetData(AssetData("orphanpanel", 7, 1));
    UIDataTable::SetABMode(true);
    UIDataTable::AddPanelData(8, std::nullopt, "GamePanel/Orphan/OrphanPanel", true, 0);

    EXPECT_EQ(OpenAndWait(8), nullptr);
    // The failure is reported on two levels, first by the resource lists with the bundle index and
    // then by the UI with the panel id.
    EXPECT_GE(logs_.countContaining("Not Find AssetBundle In Config:7"), 1);
    EXPECT_GE(logs_.countContaining("Failed to load the panel template, UIID:8"), 1);
    EXPECT_EQ(Mgr()->FindPanelInfo(8), nullptr) << "the entry does not wait for it";
}
