// The framework's stock panels with their packaged templates.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/fs/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/MsgBox.h"
#include "framework/ui/Transition.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/UIData.h"
#include "framework/ui/UIMgr.h"
#include "PackagedAssetsUI.h"
#include "support/LogCapture.h"

using namespace vantor;

namespace {

// Runs each test over the packaged assets with the stock panels registered. Tests look a panel up
// again after stepping frames, because a close can destroy it or move it to the cache.
class StockPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::StartUIOverPackagedAssets();
        // The mode is read when a panel is registered, so it has to be set first. In this mode
        // "Common/MsgBoxPanel" is loaded by its last part, MsgBoxPanel.
        UIDataTable::SetABMode(true);
        // The last two arguments are the singleton flag and the cache allowance. With an allowance
        // of 0 a closed toast panel is destroyed, which the idle test relies on.
        UIDataTable::AddPanelData(EngineUI::FloatMessagePanel, std::nullopt, "Common/FloatMessagePanel", false, 0);
        // An allowance of 1 parks the closed box, so later showings reuse the same instance.
        UIDataTable::AddPanelData(EngineUI::MsgBoxPanel, std::nullopt, "Common/MsgBoxPanel", true, 1);
        UIDataTable::AddPanelData(EngineUI::MaskPanel, std::nullopt, "Common/MaskPanel", true, 1);
        UIDataTable::AddPanelData(EngineUI::ColorFadeTransition, std::nullopt, "Common/ColorFadeTransition", true, 1);
    }
    void TearDown() override { uitest::StopUIOverPackagedAssets(); }
    static void Frames(int n) { engine::Engine::StepFrames(n, 1.0f / 60.0f); }
    // Null while no toast panel is open, which callers use to wait for the first load.
    static FloatMessagePanel* Toast() {
        return dynamic_cast<FloatMessagePanel*>(UIMgr::S()->FindPanel(EngineUI::FloatMessagePanel));
    }
    // Texts of the toast items on screen, in the order they were shown.
    static std::vector<std::string> Shown(std::vector<std::string>& seen) {
        // Adds to the caller's list, so calling it once per frame gives the order of first
        // appearance. Texts are the key: two toasts with the same text would count as one.
        if (FloatMessagePanel* t = Toast())
            for (engine::Transform* c : t->itemRoot()->children()) {
                if (!c->gameObject()->activeSelf()) continue;
                const std::string text = c->gameObject()->GetComponent<FloatMessageItem>()->text()->text();
                if (std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
            }
        return seen;
    }
    // Null once the box is closed, even if its instance is still cached, since the search covers
    // open panels.
    static MsgBoxPanel* Box() { return dynamic_cast<MsgBoxPanel*>(UIMgr::S()->FindPanel(EngineUI::MsgBoxPanel)); }
    testsupport::LogCapture logs_;
};

// Looks at the object's own active flag, not at its parents; a null component counts as inactive.
bool Active(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

}  // namespace

TEST_F(StockPanelsTest, ToastsKeepTheirGapAndReleaseTheNewestWaitingFirst) {
    FloatMessage::S().ShowMsg("first");
    // The template loads asynchronously, so the test polls, but for at most five frames so that a
    // failed load cannot hang it.
    for (int i = 0; i < 5 && !(Toast() && Toast()->animItemCount() == 1); ++i) Frames(1);
    ASSERT_NE(Toast(), nullptr);
    EXPECT_EQ(Toast()->animItemCount(), 1);
    const float firstAt = engine::Time::realtimeSinceStartup();
    FloatMessage::S().ShowMsg("second");
    FloatMessage::S().ShowMsg("third");
    // No frame has run since the two calls, so both messages are still waiting for the gap after
    // the first.
    EXPECT_EQ(Toast()->pendingCount(), 2u);
    std::vector<std::string> seen;
    float thirdAt = -1;
    // Half a second leaves room for two gaps of 0.1 s and ends before the first toast has finished
    // its one second of movement.
    while (engine::Time::realtimeSinceStartup() - firstAt < 0.5f) {
        Frames(1);
        Shown(seen);
        // Two texts seen means that the first waiting message has just appeared. The newest is
        // released first, so this is "third".
        if (thirdAt < 0 && seen.size() == 2) thirdAt = engine::Time::realtimeSinceStartup();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "second"}));
    // The gap is at least 0.1 s, less a little for float rounding. Release happens on frame steps,
    // so up to two frames more are allowed, about 0.133 s in total.
    EXPECT_GT(thirdAt - firstAt, 0.1f - 1e-4f);
    EXPECT_LT(thirdAt - firstAt, 0.1f + 2.0f / 60.0f);
}

TEST_F(StockPanelsTest, TheToastClosesOnceIdleAndTheNextMessageOpensItFreshAndOpaque) {
    FloatMessage::S().ShowMsg("one");
    Frames(2);
    // The Ref turns false when the panel is destroyed, which tells destruction from parking in the
    // cache.
    engine::Ref<FloatMessagePanel> first(Toast());
    ASSERT_TRUE(first);
    engine::Engine::StepSeconds(2.2f);  // moved for 1 s, faded for 1 s
    EXPECT_EQ(UIMgr::S()->FindPanel(EngineUI::FloatMessagePanel), nullptr);
    Frames(1);
    EXPECT_FALSE(first);
    FloatMessage::S().ShowMsg("two");
    Frames(2);
    ASSERT_NE(Toast(), nullptr);
    for (engine::Transform* c : Toast()->itemRoot()->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        // The earlier toast had faded out; an item that carried its old alpha over would fail
        // here.
        EXPECT_FLOAT_EQ(c->gameObject()->GetComponent<FloatMessageItem>()->text()->color().a, 1.0f);
    }
}

TEST_F(StockPanelsTest, MessageBoxStylesChooseTheLabelsAndButtons) {
    struct Case {
        int style;
        bool title, context, ok, cancel, center;
    };
    // The styles add up from bits: 1 title, 2 context, 4 one centre button, 8 two buttons. So 5 is
    // 1 + 4, title and centre button, and 11 is 1 + 2 + 8, both texts and two buttons. In 12,
    // which is 8 + 4, the pair takes precedence.
    const Case cases[] = {
        {5, true, false, false, false, true},
        {11, true, true, true, true, false},
        {12, false, false, true, true, false},  // two buttons win over one
        {6, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        int okCalls = 0;
        MsgBox::S().Show("T", "C", false, static_cast<MsgBoxUIStyle>(c.style), [&okCalls] { ++okCalls; }, nullptr);
        Frames(2);
        MsgBoxPanel* box = Box();
        ASSERT_NE(box, nullptr) << c.style;
        EXPECT_EQ(Active(box->titleLabel()), c.title) << c.style;
        EXPECT_EQ(Active(box->contextLabel()), c.context) << c.style;
        EXPECT_EQ(Active(box->okButton()), c.ok) << c.style;
        EXPECT_EQ(Active(box->cancelButton()), c.cancel) << c.style;
        EXPECT_EQ(Active(box->centerButton()), c.center) << c.style;
        // No labels were passed, so the defaults apply, even in styles where these buttons are
        // hidden.
        EXPECT_EQ(box->okButtonText()->text(), "OK");
        EXPECT_EQ(box->cancelButtonText()->text(), "Cancel");
        (c.center ? box->centerButton() : box->okButton())->onClick.Invoke();
        Frames(1);
        // The centre button stands in for OK, so the same callback is expected from either button.
        EXPECT_EQ(okCalls, 1) << c.style;
        EXPECT_EQ(Box(), nullptr) << c.style;  // closed and cached
    }
}

TEST_F(StockPanelsTest, TheSharedBuilderEmptiesAfterEachShowingAndAKeptBuilderShowsAgain) {
    // Both calls come before a frame has run. The box is a singleton, so one box appears, with the
    // settings of the second call.
    MsgBox::S().Show("first", "a", true, MsgBoxUIStyle::Default, nullptr, nullptr);
    MsgBox::S().Show("second", "b", false, MsgBoxUIStyle::Default, nullptr, nullptr, "Yes", "No");
    Frames(2);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->titleLabel()->text(), "second");
    EXPECT_EQ(Box()->okButtonText()->text(), "Yes");
    // The first call was modal; a mask of 0 shows that this did not leak into the second.
    EXPECT_EQ(Box()->hideMask(), 0);
    // The shared builder is emptied by Show, so a later message cannot inherit an old title or
    // modal flag.
    EXPECT_TRUE(MsgBox::S().tempBuilder().title().empty());
    EXPECT_FALSE(MsgBox::S().tempBuilder().isModal());

    // A builder made here belongs to the caller and keeps its settings after Show, unlike the
    // shared one.
    auto kept = MsgBox::S().CreateBuilder();
    kept->SetTitle("kept").SetModal(true).SetUIStyle(MsgBoxUIStyle::S_Title_Ok);
    kept->Show();
    Frames(1);
    EXPECT_EQ(Box()->titleLabel()->text(), "kept");
    // Modal is expressed as a hide mask: panels below stay visible but take no input.
    EXPECT_EQ(Box()->hideMask(), static_cast<std::uint8_t>(PanelHideMask::UnInteractive));
    EXPECT_EQ(kept->title(), "kept");
    // The title-and-OK style uses the centre button. Clicking it closes the box, so the next Show
    // has to bring it back from the same builder.
    Box()->centerButton()->onClick.Invoke();
    Frames(1);
    kept->Show();
    Frames(1);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->titleLabel()->text(), "kept");
}

namespace {

// Reports every step at once and records what it was asked.
class RecordingAction : public ITransitionAction {
public:
    std::vector<std::string> steps;
    // Not owned, and used unchecked by the steps below, so it has to be set before the first of
    // them runs.
    ITransitionHandler* handler = nullptr;
    ITransitionHandler* transitionHandler() const override { return handler; }
    void set_transitionHandler(ITransitionHandler* h) override { handler = h; }
    bool transitionSameTime() const override { return false; }
    // The finish call may start the next step before it returns. Recording the step first keeps
    // the list in the order in which steps began.
    void PrepareTransition() override { steps.push_back("prepare"); handler->OnTransitionPrepareFinish(); }
    void TransitionIn(AbstractPanel*) override { steps.push_back("in"); handler->OnTransitionInFinish(); }
    void TransitionOut(AbstractPanel* p) override {
        // The panel is null when there is nothing to uncover onto, as in both cases of the test
        // that uses this class.
        steps.push_back(p ? "out:panel" : "out:none");
        handler->OnTransitionOutFinish();
    }
    void OnTransitionDestroy() override { steps.push_back("destroy"); }
    void OnNextPanelReady() override { steps.push_back("ready"); }
};

}  // namespace

TEST_F(StockPanelsTest, ColorFadeCoversClosesThePreviousPanelOpensTheNextAndUncovers) {
    MsgBox::S().Show("pre", "", false, MsgBoxUIStyle::Default, nullptr, nullptr);
    Frames(2);
    AbstractPanel* pre = Box();
    ASSERT_NE(pre, nullptr);
    // No transition action is given, so the colour fade panel is expected to run this transition.
    TransitionHelper::CreateBuilder()
        ->SetNextPanelUIID(EngineUI::MaskPanel)
        .SetPrePanel(pre)
        .SetNeedClosePrePanel(true)
        .Open();
    ColorFadeTransition* fade = nullptr;
    for (int i = 0; i < 5 && !fade; ++i) {
        Frames(1);
        fade = dynamic_cast<ColorFadeTransition*>(UIMgr::S()->FindPanel(EngineUI::ColorFadeTransition));
    }
    ASSERT_NE(fade, nullptr);
    // The cover is timed from the first frame on which the panel is found. The two second limit
    // ends the loop if the image never becomes opaque.
    const float coverStart = engine::Time::realtimeSinceStartup();
    while (fade->fadeImage()->color().a < 1.0f && engine::Time::realtimeSinceStartup() - coverStart < 2.0f) Frames(1);
    // Covering takes half a second; the tolerance of 2.5 frames, about 0.04 s, allows for the
    // frame steps at both ends.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - coverStart, 0.5f, 2.5f / 60.0f);
    Frames(1);
    EXPECT_EQ(Box(), nullptr);  // closed while covered
    Frames(2);
    ASSERT_NE(UIMgr::S()->FindPanel(EngineUI::MaskPanel), nullptr);
    engine::Engine::StepSeconds(0.5f);
    EXPECT_GT(fade->fadeImage()->color().a, 0.3f);  // the uncover takes a second
    // Together with the half second above this makes 1.1 s, past the one second uncover, so the
    // fade panel must have closed itself.
    engine::Engine::StepSeconds(0.6f);
    EXPECT_EQ(UIMgr::S()->FindPanel(EngineUI::ColorFadeTransition), nullptr);
    EXPECT_NE(UIMgr::S()->FindPanel(EngineUI::MaskPanel), nullptr);
}

TEST_F(StockPanelsTest, TransitionsWithoutNextPanelOrWithAnUnregisteredOneUncoverAndClose) {
    struct Case {
        int next;
        std::vector<std::string> steps;
    };
    // Without a next panel (-1) the transition still ends with the ready call. With an id that is
    // not registered it uncovers and cleans up, but ready is not reported.
    const Case cases[] = {
        {-1, {"prepare", "in", "out:none", "destroy", "ready"}},
        {4242, {"prepare", "in", "out:none", "destroy"}},
    };
    for (const Case& c : cases) {
        auto action = std::make_shared<RecordingAction>();
        TransitionHelper::CreateBuilder()->SetNextPanelUIID(c.next).SetTransitionAction(action).Open();
        // The action finishes its steps at once, so three frames cover loading the panel, running
        // the steps and closing.
        Frames(3);
        EXPECT_EQ(action->steps, c.steps) << c.next;
        EXPECT_EQ(UIMgr::S()->FindPanel(EngineUI::ColorFadeTransition), nullptr) << c.next;
    }
}

TEST_F(StockPanelsTest, ATransitionOpenedWithoutARequestClosesAtOnce) {
    // The argument is a number instead of a transition request. The panel has to close itself, or
    // its cover would stay on screen.
    UIMgr::S()->OpenTopPanel(EngineUI::ColorFadeTransition, nullptr, {42});
    Frames(3);
    EXPECT_EQ(UIMgr::S()->FindPanel(EngineUI::ColorFadeTransition), nullptr);
}
