// The panels around the table over their packaged templates: the before-gaming introduction, the
// tip popup, the double-experience info and advert panels and the activity banner.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/sdk/ads/AdsPlayMgr.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "framework/ui/UIMgr.h"
#include "game/data/UIDataModule.h"
#include "game/data/UIID.h"
#include "game/ui/match/BeforeGamingPanels.h"
#include "game/ui/match/DoubleExpPanels.h"
#include "game/ui/match/TableComponents.h"
#include "tests/framework/ui/PackagedAssetsUI.h"

namespace gin {
namespace {

using engine::Engine;
using Tools = vantor::CustomDataAnalysisTools;

// Gathers the reported analytics events as plain lines of the form "name key=value", so a test can
// compare a whole sequence, order included, with one vector.
class TablePanelsTest : public ::testing::Test {
protected:
    // The UI has to run before the panels are registered with it. Stored preferences are wiped and
    // a pending advert reward is dropped, since either could change what a panel does when it
    // opens.
    void SetUp() override {
        uitest::StartUIOverPackagedAssets();
        RegisterTableComponents();
        UIDataModule::InitUIPath();
        UIDataModule::RegisterAllPanel();
        engine::PlayerPrefs::DeleteAll();
        Tools::SetEventSink([this](const std::string& name, const Tools::Params& params) {
            std::string line = name;
            for (const auto& [k, v] : params) line += " " + k + "=" + v;
            events.push_back(line);
        });
        vantor::AdsPlayMgr::S().unpaidReward = nullptr;
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        Tools::SetEventSink(nullptr);
        IDoubleExpActivity::SetCurrent(nullptr);
        uitest::StopUIOverPackagedAssets();
        engine::PlayerPrefs::DeleteAll();
    }
    // Opens a panel and returns it as T, or null if it did not open or is of another type. The
    // result arrives through a callback that writes to a local, so two frames are run before
    // returning, which also lets the panel start up.
    template <class T>
    T* Open(UIID id, const vantor::UIArgs& args = {}) {
        T* opened = nullptr;
        vantor::UIMgr::S()->OpenPanel(
            id, vantor::Run<vantor::AbstractPanel*>([&](vantor::AbstractPanel* p) { opened = dynamic_cast<T*>(p); }), args);
        Engine::StepFrames(2);
        return opened;
    }
    static bool IsOpen(UIID id) { return vantor::UIMgr::S()->FindPanel(id) != nullptr; }
    std::vector<std::string> events;
};

TEST_F(TablePanelsTest, TheIntroductionClosesAfterThePlatesFlewAndThenStartsTheRound) {
    int started = 0;
    auto* panel = Open<BeforeGamingPanel>(UIID::BeforeGamingPanel, {std::function<void()>([&] { ++started; })});
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->m_PlayerAvatarPlace && panel->m_OponentAvatarPlace && panel->m_PlayerAvatarPos && panel->m_OponentAvatarPos);
    // Read before the flight starts, as the upper limit for the width of the moving plate.
    const float targetWidth = panel->m_OponentAvatarPos->sizeDelta().x;
    engine::RectTransform* plate = panel->m_OponentAvatarPlace.get();
    Engine::StepSeconds(1.2f, 0.02f);
    EXPECT_EQ(started, 0) << "the plates are still flying";
    // The checks fall at 1.2, 1.45 and 1.7 s in total. At 1.45 the plate is wider but the panel is
    // still open, so closing and the start of the round both come in the last quarter second.
    Engine::StepSeconds(0.25f, 0.02f);
    EXPECT_EQ(started, 0);
    EXPECT_GT(plate->sizeDelta().x, 160.0f) << "the plate widens toward its seat";
    EXPECT_LE(plate->sizeDelta().x, targetWidth);
    EXPECT_TRUE(IsOpen(UIID::BeforeGamingPanel));
    Engine::StepSeconds(0.25f, 0.02f);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(IsOpen(UIID::BeforeGamingPanel));
}

TEST_F(TablePanelsTest, TheTipPanelReportsItsShowAndCloseAndRunsItsCallback) {
    struct Row { bool withCallback; };
    // Both rows expect the same two events, so the show and close reports do not depend on a
    // callback being passed. Events are cleared per row because the fixture collects them over the
    // whole test.
    for (const Row& r : {Row{false}, Row{true}}) {
        events.clear();
        int closed = 0;
        vantor::UIArgs args;
        if (r.withCallback) args.push_back(std::function<void()>([&] { ++closed; }));
        auto* tip = Open<GameTipPanel>(UIID::GameTipPanel, args);
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(IsOpen(static_cast<UIID>(100008))) << "over the mask";
        tip->m_BtnClose->onClick.Invoke();
        Engine::StepFrames(2);
        EXPECT_FALSE(IsOpen(UIID::GameTipPanel));
        EXPECT_EQ(events, (std::vector<std::string>{"c_guide item_id=1", "c_guide item_id=2"}));
        EXPECT_EQ(closed, r.withCallback ? 1 : 0);
    }
}

// An activity that is always on, with fixed times, which counts the calls made by the panels.
// TryStartActivityByVideo counts first and then compares, so it returns true from the first call
// on.
struct RunningActivity : IDoubleExpActivity {
    int restarts = 0, videoStarts = 0;
    bool IsActive() const override { return true; }
    int freeActivityTime() const override { return 900; }
    int adActivityTime() const override { return 599; }
    void RestartClock() override { ++restarts; }
    bool TryStartActivityByVideo() override { return ++videoStarts > 0; }
};

TEST_F(TablePanelsTest, TheActivityInfoCountsDownFiveSecondsAndRestartsTheClockWhenItCloses) {
    RunningActivity activity;
    IDoubleExpActivity::SetCurrent(&activity);
    int closedCb = 0;
    auto* info = Open<DoubleExpActiviyPanel>(UIID::DoubleExpActiviyPanel, {std::function<void()>([&] { ++closedCb; })});
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_TextTime->text(), "DoubleActivity_Info3");  // the language table is not loaded
    // The panel is still open at 4.5 s and gone at 5.2 s, which brackets the five second
    // countdown. Closing must restart the clock once, run the callback once and store the start
    // time key.
    Engine::StepSeconds(4.5f, 0.05f);
    EXPECT_TRUE(IsOpen(UIID::DoubleExpActiviyPanel));
    Engine::StepSeconds(0.7f, 0.05f);
    EXPECT_FALSE(IsOpen(UIID::DoubleExpActiviyPanel));
    EXPECT_EQ(activity.restarts, 1);
    EXPECT_EQ(closedCb, 1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(DoubleExpActiviyPanel::kStartTimeKey));

    // The advert panel: the source stays "zhudong" without an argument; a paid advert starts the
    // activity and closes the panel.
    auto* ad = Open<DoubleExpActiviyADPanel>(UIID::DoubleExpActiviyADPanel);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->source(), "zhudong");
    ad->m_BtnAD->onClick.Invoke();
    // The second click checks that the report is made once per panel. The comparison yields 0 or
    // 1, so the loop counts the matching lines.
    ad->m_BtnAD->onClick.Invoke();
    int clicks = 0;
    for (const auto& e : events) clicks += e == "o_ad_click item_id=zephyrun+10m_zhudong";
    EXPECT_EQ(clicks, 1) << "the first advert click of the panel is reported once";
    // Takes the waiting reward out and leaves null behind, then calls it by hand as a paid advert
    // would. Nothing may have started the activity before that.
    auto paid = std::exchange(vantor::AdsPlayMgr::S().unpaidReward, nullptr);
    ASSERT_TRUE(paid);
    paid(true, 0.0);
    Engine::StepFrames(2);
    EXPECT_EQ(activity.videoStarts, 1);
    EXPECT_FALSE(IsOpen(UIID::DoubleExpActiviyADPanel));
}

TEST_F(TablePanelsTest, TheBannerSlidesInAndOutAgainAfterTwoAndAHalfSeconds) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Banner");
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->set_anchoredPosition({0, 700});
    auto* text1 = engine::GameObject::CreateWith<engine::RectTransform>("Text1", rt);
    auto* text2 = engine::GameObject::CreateWith<engine::RectTransform>("Text2", rt);
    auto* banner = go->AddComponent<PopActivityShowHide>();
    banner->m_ObjText1 = text1;
    banner->m_ObjText2 = text2;
    // Adding the component already moves the banner to its hidden place: 700 + 350 = 1050. The
    // height it had before, 700, is where it slides back to.
    EXPECT_EQ(rt->anchoredPosition().y, 1050.0f) << "hidden 350 above";
    banner->ShowText(2);
    EXPECT_FALSE(text1->activeSelf());
    EXPECT_TRUE(text2->activeSelf());
    banner->MoveShow();
    // Half a second is enough to slide in. At 2.9 s in total the wait and the slide out are both
    // over, and the two events must have come in that order.
    Engine::StepSeconds(0.5f, 0.02f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 700.0f);
    Engine::StepSeconds(2.4f, 0.02f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 1050.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"zephyrun_panel type=endtoast_show", "zephyrun_panel type=endtoast_close"}));
}

}  // namespace
}  // namespace gin
