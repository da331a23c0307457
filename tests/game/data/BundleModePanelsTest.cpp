// The game's packaged data packed the way the build packs it: the panels registered in bundle
// mode are listed in the packaged resource lists and open from their bundles, while the rest
// still open from their packaged copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/fs/File.h"
#include "engine/platform/Startup.h"
#include "engine/resources/Resources.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/BundlePacker.h"
#include "framework/res/ProjectPathConfig.h"
#include "framework/res/ResKinds.h"
#include "framework/res/ResMgr.h"
#include "framework/res/ResTestSupport.h"
#include "framework/ui/AbstractPage.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/UIData.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIResLoader.h"
#include "game/data/UIDataModule.h"
#include "game/data/UIID.h"

using namespace vantor;
using gin::UIDataModule;
using gin::UIID;

namespace {

std::string SourceAssets() {
    const char* dir = std::getenv("GIN_SOURCE_DIR");
    return std::string(dir ? dir : GIN_SOURCE_DIR) + "/assets";
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Scratch data folders whose packaged folder holds a copy of the game's packaged data with its
// bundles packed into "Assets/", as the build stages it next to the executable.
class BundleModePanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Startup::Init();
        RegisterUIComponents();
        engine::Engine::ResetForTests();
        engine::Resources::UnloadUnusedAssets();
        ProjectPathConfig::Reset();
        AssetDataTable::ResetInstance();
        UIDataTable::ClearForTests();

        const std::string src = SourceAssets();
        const std::string packaged = folders_.packaged();
        for (const auto& full : engine::fs::ListFiles(src, true)) {
            const std::string rel = full.substr(src.size() + 1);
            if (rel.rfind("Bundles/", 0) == 0) continue;
            std::string content;
            ASSERT_TRUE(engine::fs::ReadText(full, content)) << full;
            ASSERT_TRUE(engine::fs::WriteAtomic(packaged + "/" + rel, content)) << rel;
        }
        std::string error;
        ASSERT_TRUE(BundlePacker::Pack(BundlePacker::PackagedDataSources(src), packaged + "/Assets/", 1000, &error))
            << error;
        ResMgr::S()->ReloadABTable();

        UIDataModule::RegisterStaticPanel();
        UIDataModule::InitUIPath();
        UIDataModule::RegisterAllPanel();
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        UIDataTable::ClearForTests();
        AssetDataTable::ResetInstance();
        ProjectPathConfig::Reset();
    }

    // The registered panels, in bundle mode or not, whose template the packaged data holds.
    std::vector<const UIData*> PanelsWithTemplate(bool abMode) const {
        std::vector<const UIData*> out;
        for (int id = 0; id <= 100012; id = id == 40 ? 100000 : id + 1) {
            const UIData* d = UIDataTable::Get(id);
            if (!d || d->isABMode() != abMode) continue;
            if (engine::fs::Exists(SourceAssets() + "/Resources/" + PanelPath(*d) + ".prefab.json")) out.push_back(d);
        }
        return out;
    }
    // Where the packaged copy of a panel's template is ("UI/Panels/Common/MsgBoxPanel").
    static std::string PanelPath(const UIData& d) {
        return UIResLoader::PackagedPath(d.isABMode() ? d.name() : d.fullPath());
    }

    restest::DataFolders folders_;
    restest::LogCapture logs_;
};

}  // namespace

TEST_F(BundleModePanelsTest, EveryBundleModePanelWithATemplateIsListedInItsFoldersBundle) {
    const auto panels = PanelsWithTemplate(true);
    // The framework's common panels at least; the game panels join as their templates arrive.
    ASSERT_GE(panels.size(), 4u);
    for (const UIData* d : panels) {
        SCOPED_TRACE(d->name());
        const AssetData* entry = AssetDataTable::S().GetAssetData(d->name());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->assetType(), 1);
        // The bundle is named by the template's folder below the panels' folder.
        const std::string path = PanelPath(*d);
        const std::string panels = "UI/Panels/";
        ASSERT_EQ(path.rfind(panels, 0), 0u) << path;
        const std::string folder = path.substr(panels.size(), path.rfind('/') - panels.size());
        EXPECT_EQ(AssetDataTable::S().GetAssetBundleName(Lower(d->name()), entry->assetBundleIndex()),
                  "ui/panels/" + Lower(folder));
        // The packaged copy stays for names the lists do not hold.
        EXPECT_TRUE(engine::fs::Exists(folders_.packaged() + "/Resources/" + path + ".prefab.json"));
    }
    // Panels outside bundle mode are not packed.
    for (const UIData* d : PanelsWithTemplate(false)) EXPECT_EQ(AssetDataTable::S().GetAssetData(d->name()), nullptr) << d->name();
    EXPECT_TRUE(engine::fs::Exists(folders_.packaged() + "/Assets/ui/asset_bundle_config.txt"));
}

TEST_F(BundleModePanelsTest, ABundleModePanelOpensFromItsBundleAndAStartPanelFromItsPackagedCopy) {
    ASSERT_NE(AssetDataTable::S().GetAssetData("MsgBoxPanel"), nullptr);
    AbstractPanel* opened = nullptr;
    UIMgr::S()->OpenPanel(EngineUI::MsgBoxPanel, vantor::Run<AbstractPanel*>([&](AbstractPanel* p) { opened = p; }),
                          {std::string("hello")});
    engine::Engine::StepFrames(3);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->uiID(), static_cast<int>(EngineUI::MsgBoxPanel));
    auto* bundle = ResMgr::S()->GetRes<AssetBundleRes>("ui/panels/common");
    ASSERT_NE(bundle, nullptr);
    EXPECT_NE(bundle->assetBundle(), nullptr);
    EXPECT_EQ(AssetBundleRes::activeCount(), 1);
    EXPECT_EQ(ResMgr::S()->GetRes("Resources/UI/Panels/Common/MsgBoxPanel", false), nullptr);

    AbstractPanel* logo = nullptr;
    UIMgr::S()->OpenPanel(UIID::LogoPanel, vantor::Run<AbstractPanel*>([&](AbstractPanel* p) { logo = p; }));
    engine::Engine::StepFrames(3);
    ASSERT_NE(logo, nullptr);
    EXPECT_NE(ResMgr::S()->GetRes("Resources/UI/Panels/LogoPanel/LogoPanel", false), nullptr);
    EXPECT_EQ(AssetBundleRes::activeCount(), 1);
    EXPECT_EQ(logs_.count(engine::LogType::Error), 0);
}
