// The game's panel registry and the packaged templates of the panels it registers.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/Engine.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/MsgBox.h"
#include "framework/ui/Transition.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/UIData.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIResLoader.h"
#include "game/data/UIDataModule.h"
#include "game/data/UIID.h"
#include "framework/ui/PackagedAssetsUI.h"
#include "support/LogCapture.h"

using namespace vantor;
using gin::UIDataModule;
using gin::UIID;

namespace {

// Checks the panel table against the template files on disk, then opens panels through UIMgr to
// see that both agree. Each test gets a fresh fixture whose SetUp starts the UI over the packaged
// assets and runs the three UIDataModule steps, so the bodies start from a filled table. The first
// test reads only UIDataTable; the other two go through OpenPanel, step the engine and inspect
// what the callback received. The log capture is a fixture member, so it exists before SetUp runs.
class UIDataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::StartUIOverPackagedAssets();
        UIDataModule::RegisterStaticPanel();
        UIDataModule::InitUIPath();
        UIDataModule::RegisterAllPanel();
    }
    void TearDown() override { uitest::StopUIOverPackagedAssets(); }
    // Looks only for the file on disk, so true does not mean that the template parses or that its
    // panel opens.
    static bool HasTemplate(const UIData& d) {
        const std::string path = UIResLoader::PackagedPath(d.fullPath());
        return engine::fs::Exists(engine::fs::Join(engine::Resources::RootFolder(), path) + ".prefab.json");
    }
    testsupport::LogCapture logs_;
};

}  // namespace

TEST_F(UIDataModuleTest, RegistersTheStartFrameworkAndGamePanels) {
    EXPECT_EQ(UIDataTable::count(), 37u);
    const UIData* logo = UIDataTable::Get(UIID::LogoPanel);
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->isABMode());
    EXPECT_EQ(logo->fullPath(), "Resources/UI/Panels/LogoPanel/LogoPanel");
    const UIData* gaming = UIDataTable::Get(UIID::GamingPanel);
    EXPECT_TRUE(gaming->isABMode());
    EXPECT_EQ(gaming->name(), "GamingPanel");
    EXPECT_EQ(UIDataTable::Get(UIID::HowToPlay)->name(), "HowToPlayPanel");
    // The reverse lookup takes the panel name, which can differ from the enumerator: HowToPlay
    // above is registered as "HowToPlayPanel".
    EXPECT_EQ(UIDataTable::PanelName2UIID("DailyTaskFinishAnimPanel"), 35);
    EXPECT_EQ(UIDataTable::PanelName2UIID("UITopPanel"), 13);
    EXPECT_FALSE(UIDataTable::Get(EngineUI::FloatMessagePanel)->isSingleton());
    EXPECT_EQ(UIDataTable::Get(EngineUI::MsgBoxPanel)->cacheCount(), 1);
    EXPECT_EQ(UIDataTable::Get(EngineUI::ColorFadeTransition)->cacheCount(), 1);
    // Gaps in the id ranges are part of the contract: looking one up gives null, so code walking a
    // range has to test each result.
    for (int unregistered : {2, 3, 4, 5, 6, 7, 8, 11, 100002, 100004, 100005, 100006, 100007, 100010, 100011, 100012})
        EXPECT_EQ(UIDataTable::Get(unregistered), nullptr) << unregistered;
    EXPECT_EQ(UIDataTable::Get(UIID::DayStreakInfoPanel)->cacheCount(), 0);
}

TEST_F(UIDataModuleTest, EveryRegisteredPanelWithATemplateOpensWithTheElementsItBinds) {
    // What each panel binds by name, read back from the opened panel.
    const std::map<int, std::function<bool(AbstractPanel*)>> bound = {
        {0, [](AbstractPanel* p) { return p->transform()->Find("SliderBg/Slider") &&
                                          p->transform()->Find("SliderBg/Slider")->gameObject()->GetComponent<engine::Image>(); }},
        {1, [](AbstractPanel* p) { return p != nullptr; }},
        {100001, [](AbstractPanel* p) {
             // A wrong panel class makes the cast null, and the && chain then stops before
             // anything is dereferenced.
             auto* t = dynamic_cast<FloatMessagePanel*>(p);
             return t && t->itemRoot() && t->itemRoot()->Find("Item") &&
                    t->itemRoot()->Find("Item")->gameObject()->GetComponent<FloatMessageItem>()->text();
         }},
        {100003, [](AbstractPanel* p) {
             auto* b = dynamic_cast<MsgBoxPanel*>(p);
             return b && b->titleLabel() && b->contextLabel() && b->okButton() && b->cancelButton() &&
                    b->centerButton() && b->okButtonText() && b->cancelButtonText() && b->centerButtonText();
         }},
        {100008, [](AbstractPanel* p) { return dynamic_cast<MaskPanel*>(p) != nullptr; }},
        {100009, [](AbstractPanel* p) {
             auto* f = dynamic_cast<ColorFadeTransition*>(p);
             return f && f->fadeImage();
         }},
    };
    std::vector<int> withTemplate;
    // Walks 0 to 40, then jumps to 100000 and runs to 100012, skipping the wide empty stretch
    // between the two id blocks.
    for (int id = 0; id <= 100012; id = id == 40 ? 100000 : id + 1) {
        const UIData* d = UIDataTable::Get(id);
        if (d && HasTemplate(*d)) withTemplate.push_back(id);
    }
    // Exact and in ascending order, as the loop collects it; packaging or removing a template for
    // a registered panel in these ranges means updating this list.
    EXPECT_EQ(withTemplate, (std::vector<int>{0, 1, 9, 15, 18, 19, 23, 27, 28, 32, 37, 38, 100001, 100003, 100008, 100009}));
    // The in-match panels' components live above this layer; their own tests open them.
    for (int id : withTemplate) {
        // Of the 16 ids found, the six with an entry in the map are opened; ids such as 9 or 15
        // are only checked for their file.
        if (!bound.contains(id)) continue;
        AbstractPanel* opened = nullptr;
        UIMgr::S()->OpenPanel(id, vantor::Run<AbstractPanel*>([&opened](AbstractPanel* p) { opened = p; }),
                              {std::string("hello")});
        engine::Engine::StepFrames(2);
        // Has to abort rather than continue, because the checks in the map may dereference the
        // panel.
        ASSERT_NE(opened, nullptr) << id;
        EXPECT_TRUE(bound.at(id)(opened)) << id;
        EXPECT_EQ(opened->uiID(), id);
    }
    EXPECT_EQ(logs_.count(engine::LogType::Error), 0);
}

TEST_F(UIDataModuleTest, ARegisteredPanelWithoutTemplateFailsToOpenCleanly) {
    int calls = 0;
    // A non-null marker that is never dereferenced: only a callback that really passes null can
    // turn it into the expected value.
    AbstractPanel* got = reinterpret_cast<AbstractPanel*>(1);
    UIMgr::S()->OpenPanel(UIID::CheatPanel, vantor::Run<AbstractPanel*>([&](AbstractPanel* p) {
                              ++calls;
                              got = p;
                          }));
    engine::Engine::StepFrames(2);
    // A failed open still reports back, exactly once, so a caller waiting on the callback is not
    // left hanging.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(UIMgr::S()->activePanelInfoList().empty());
    EXPECT_GE(logs_.countContaining("Failed to load the panel template, UIID:36"), 1);
}
