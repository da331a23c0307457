/*
 * Drives the panel manager with probe panels that log their hooks, and checks stacking, caching,
 * dependants, visibility, back key handling, pages and failures. Most tests register templates,
 * ask the manager to open them, and step frames so that the asynchronous loads and the stack pass
 * can run. They then read the probe log, the recorded callbacks, or the manager's active and
 * cached lists. The first two tests cover the sort base allocator and the descriptor table without
 * a manager. The log and the table are static, so tests that replay a scenario call Restart first.
 */
#include "UITestSupport.h"

#include "engine/ui/Canvas.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/device/KeyCodeTracker.h"
#include "framework/ui/PanelChain.h"

using namespace vantor;
using namespace uitest;

namespace {

// Open callbacks record the panel they were handed (or none).
struct Callbacks {
    // Kept in call order. A null entry means that the request was answered without a panel.
    std::vector<AbstractPanel*> got;
    // The callback holds a pointer to this object, so the object must stay in place until pending
    // opens have been answered.
    Run<AbstractPanel*> Add() {
        return vantor::Run<AbstractPanel*>([this](AbstractPanel* p) { got.push_back(p); });
    }
};

// Gives -1 for an open without arguments. The first argument has to be an int, or the cast throws.
int Arg0(const UIArgs& a) { return a.empty() ? -1 : std::any_cast<int>(a[0]); }

}  // namespace

TEST(UIRootTest, SortBasesAndParkingPositionsStepBackOnlyFromTheLastOneHandedOut) {
    UIRoot root;
    // Normal panels count up from 20 in steps of 10, and bottom panels have their own counter
    // starting at 0.
    EXPECT_EQ(root.RequireNextPanelSortingOrder(PanelType::Auto), 20);
    EXPECT_EQ(root.RequireNextPanelSortingOrder(PanelType::Auto), 30);
    EXPECT_EQ(root.RequireNextPanelSortingOrder(PanelType::Bottom), 0);
    // 30 was the last base handed out, so releasing it steps the counter back and the next request
    // gets 30 again.
    root.ReleasePanelSortingOrder(30);
    EXPECT_EQ(root.RequireNextPanelSortingOrder(PanelType::Auto), 30);
    root.ReleasePanelSortingOrder(20);  // 30 is still out
    EXPECT_EQ(root.RequireNextPanelSortingOrder(PanelType::Auto), 40);

    int top = 0;
    // The top layer starts at 10000010, so the thousandth base is 10000010 + 999 * 10 = 10010000.
    for (int i = 0; i < 1000; ++i) top = root.RequireNextPanelSortingOrder(PanelType::Top);
    EXPECT_EQ(top, 10010000);

    std::vector<float> ys;
    // Parking positions are 1000 apart in y, so parked panels do not share a place.
    for (int i = 0; i < 3; ++i) ys.push_back(root.RequireNextFreePos().y);
    EXPECT_EQ(ys, (std::vector<float>{6000, 7000, 8000}));
    root.ReleaseFreePos({5000, 7000, 0});  // not the last one: kept
    root.ReleaseFreePos({5000, 8000, 0});
    EXPECT_EQ(root.RequireNextFreePos().y, 8000);
}

TEST(UIDataTableTest, DescriptorsNamesPathsAndCacheAllowance) {
    // The table is static and would otherwise still hold the ids of earlier tests.
    UIDataTable::ClearForTests();
    testsupport::LogCapture logs;
    // The {0} is replaced by the registered path, so "LogoPanel/LogoPanel" becomes
    // "Resources/UI/Panels/LogoPanel/LogoPanel".
    PanelData::PREFIX_PATH = "Resources/UI/Panels/{0}";
    UIDataTable::AddPanelData(0, std::nullopt, "LogoPanel/LogoPanel", true, 1);
    UIDataTable::AddPanelData(7, std::nullopt, "Plain", true, 0);
    // The mode applies to registrations made from here on. Ids 0 and 7 keep their prefixed paths,
    // while 9 uses the bare name as its full path.
    UIDataTable::SetABMode(true);
    UIDataTable::AddPanelData(9, std::nullopt, "GamePanel/GamingPanel/GamingPanel", true, 0);
    // A second registration of an id is ignored with a warning, so neither the new path nor the
    // new flags take effect.
    UIDataTable::AddPanelData(0, std::nullopt, "Other/Other", false, 5);

    EXPECT_EQ(UIDataTable::Get(0)->fullPath(), "Resources/UI/Panels/LogoPanel/LogoPanel");
    EXPECT_EQ(UIDataTable::Get(0)->shortName(), "LogoPanel");
    EXPECT_EQ(UIDataTable::Get(7)->shortName(), "Plain");
    EXPECT_EQ(UIDataTable::Get(9)->name(), "GamingPanel");
    EXPECT_EQ(UIDataTable::Get(9)->fullPath(), "GamingPanel");
    EXPECT_TRUE(UIDataTable::Get(9)->isABMode());
    EXPECT_EQ(UIDataTable::PanelName2UIID("GamingPanel"), 9);
    EXPECT_EQ(UIDataTable::PanelName2UIID("Missing"), -1);
    EXPECT_EQ(UIDataTable::Get(12345), nullptr);
    EXPECT_TRUE(logs.has("Already Add UIData:0", engine::LogType::Warning));
    EXPECT_TRUE(UIDataTable::Get(0)->isSingleton());  // the first registration is kept

    // The short-term count is added to the registered allowance: 1 + 2 = 3.
    UIDataTable::Get(0)->set_shortCacheCount(2);
    EXPECT_EQ(UIDataTable::Get(0)->cacheCount(), 3);
    EXPECT_FALSE(PageData(3, std::nullopt, "P", false).isSingleton());
    EXPECT_EQ(PageData(3, std::nullopt, "P", false).cacheCount(), -1);
    UIDataTable::ClearForTests();
}

class UIMgrTest : public UIFixture {};

TEST_F(UIMgrTest, FirstOpenRunsTheHooksInOrderAfterTheIdIsBoundAndPacksCanvasOrders) {
    // The braces give the probe's name, hide mask, number of canvases, back key answer and panel
    // class. The arguments after them are the singleton flag and the cache allowance.
    Panel(1, {"A", 0, 2});
    Panel(2, {"B"});
    Callbacks cb;
    Mgr()->OpenPanel(1, cb.Add(), {7});
    Mgr()->OpenPanel(2, cb.Add(), {8});
    EXPECT_TRUE(cb.got.empty());  // templates load asynchronously
    // Two frames let the templates arrive and the stack pass run.
    Frames(2);

    // The visibility pass walks from the top down, the open calls from the bottom up.
    EXPECT_EQ(ProbePanel::log, (std::vector<std::string>{"B:init", "B:visible", "A:init", "A:visible", "A:open", "A:args",
                                                        "A:param", "B:open", "B:args", "B:param"}));
    ASSERT_EQ(cb.got.size(), 2u);
    ProbePanel* a = Probe(1);
    ProbePanel* b = Probe(2);
    EXPECT_EQ(cb.got[0], a);
    EXPECT_EQ(Arg0(a->opens.at(0)), 7);
    EXPECT_EQ(a->panelID(), 1);
    EXPECT_EQ(b->panelID(), 2);
    // Sort bases 20 and 30 order the stack; canvas orders are packed from 0.
    EXPECT_EQ(Mgr()->FindPanelInfo(1)->sortIndex(), 20);
    EXPECT_EQ(Mgr()->FindPanelInfo(2)->sortIndex(), 30);
    // Canvas orders are dealt out from the bottom panel up in steps of 10. A has two canvases,
    // which take 0 and 10, and its maximum of 20 is where B begins; B's one canvas takes 20 and
    // ends at 30.
    const auto canvases = a->gameObject()->GetComponentsInChildren<engine::Canvas>(true);
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[0]->sortingOrder(), 0);
    EXPECT_EQ(canvases[1]->sortingOrder(), 10);
    EXPECT_EQ(a->maxSortingOrder(), 20);
    EXPECT_EQ(b->gameObject()->GetComponent<engine::Canvas>()->sortingOrder(), 20);
    EXPECT_EQ(b->maxSortingOrder(), 30);
    // The sibling order follows the stack, so B comes after A in the hierarchy too.
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
}

TEST_F(UIMgrTest, OpensWhileLoadingLoadOnceAndDeliverOneOpenWithTheLatestArguments) {
    Panel(1, {"A"});
    Callbacks cb;
    Mgr()->OpenPanel(1, cb.Add(), {1});
    Mgr()->OpenPanel(1, cb.Add(), {2});
    Frames(2);
    ProbePanel* a = Probe(1);
    ASSERT_NE(a, nullptr);
    // The second request joins the entry that is still loading. Its arguments replace the first
    // ones, while both callbacks are kept and receive the same panel.
    ASSERT_EQ(a->opens.size(), 1u);
    EXPECT_EQ(Arg0(a->opens[0]), 2);
    EXPECT_EQ(cb.got, (std::vector<AbstractPanel*>{a, a}));
    EXPECT_EQ(Mgr()->activePanelInfoList().size(), 1u);
}

TEST_F(UIMgrTest, ReopeningAnOpenSingletonCallsBackAtOnceMovesItUpAndOpensItAgain) {
    Panel(1, {"A"});
    Panel(2, {"B"});
    Mgr()->OpenPanel(1);
    Mgr()->OpenPanel(2);
    Frames(2);
    ProbePanel* a = Probe(1);
    Callbacks cb;
    Mgr()->OpenPanel(1, cb.Add(), {5});
    EXPECT_EQ(cb.got, (std::vector<AbstractPanel*>{a}));  // before the open call
    EXPECT_EQ(a->opens.size(), 1u);
    Frames(1);
    // Bases 20 and 30 were out when A was opened again. 20 was not the last one handed out, so it
    // cannot be reused and A takes 40.
    EXPECT_EQ(Mgr()->FindPanelInfo(1)->sortIndex(), 40);
    // The list runs from bottom to top, so A is now above B.
    EXPECT_EQ(StackUIIDs(), (std::vector<int>{2, 1}));
    ASSERT_EQ(a->opens.size(), 2u);
    EXPECT_EQ(Arg0(a->opens[1]), 5);
    EXPECT_EQ(Count("A:open"), 1);  // OnOpen only once while it stays open
    EXPECT_EQ(Count("A:param"), 2);
}

TEST_F(UIMgrTest, NonSingletonsGetAnEntryPerOpenAndClosingTheTopBaseHandsItOutAgain) {
    Panel(1, {"A"}, false);
    Mgr()->OpenPanel(1);
    Mgr()->OpenPanel(1);
    Frames(2);
    ASSERT_EQ(Mgr()->activePanelInfoList().size(), 2u);
    // Both entries share the ui id, so the panel id is what tells the instances apart.
    EXPECT_NE(Mgr()->activePanelInfoList()[0]->panelID(), Mgr()->activePanelInfoList()[1]->panelID());
    // The base is released inside the close call. No frame has to pass before the next open can
    // take 30 again.
    Mgr()->ClosePanel(Mgr()->activePanelInfoList()[1]->abstractPanel());  // base 30
    Mgr()->OpenPanel(1);
    EXPECT_EQ(Mgr()->activePanelInfoList().back()->sortIndex(), 30);
}

TEST_F(UIMgrTest, PanelTypesTakeTheirLayersBases) {
    struct Case {
        PanelType type;
        int base;
    };
    const Case cases[] = {{PanelType::Auto, 20}, {PanelType::Top, 10000010}, {PanelType::Bottom, 0}};
    int id = 1;
    for (const Case& c : cases) {
        Panel(id, {"P" + std::to_string(id)});
        Mgr()->OpenPanel(id, c.type, nullptr, {});
        // The base is assigned by the open call itself, before the template has loaded.
        EXPECT_EQ(Mgr()->FindPanelInfo(id)->sortIndex(), c.base) << id;
        ++id;
    }
    Frames(2);
    // The bottom panel was opened last but has the lowest base: 0, 20 and 10000010 give the order
    // 3, 1, 2.
    EXPECT_EQ(StackUIIDs(), (std::vector<int>{3, 1, 2}));
}

TEST_F(UIMgrTest, CacheAllowanceOfOneParksTheOnlyInstanceAndReusesItWithoutLoading) {
    Panel(1, {"A"}, true, 1);
    Mgr()->OpenPanel(1);
    Frames(2);
    ProbePanel* a = Probe(1);
    const int id = a->panelID();
    a->CloseSelfPanel();
    Frames(1);
    ASSERT_EQ(Mgr()->cachedPanelInfoList().size(), 1u);
    EXPECT_TRUE(Mgr()->activePanelInfoList().empty());
    EXPECT_EQ(Count("A:close"), 1);
    EXPECT_EQ(Count("A:hide"), 1);
    EXPECT_TRUE(a->gameObject()->activeSelf());  // parked, not deactivated
    // The hidden layer and the parking position, the first one at y 6000, take a cached panel out
    // of view while its object stays active.
    EXPECT_EQ(a->gameObject()->layer(), UIMgr::kHiddenLayer);
    EXPECT_EQ(a->transform()->localPosition().y, 6000);

    Callbacks cb;
    Mgr()->OpenPanel(1, cb.Add(), {});
    EXPECT_EQ(cb.got, (std::vector<AbstractPanel*>{a}));  // no load
    Frames(1);
    EXPECT_EQ(Probe(1), a);
    // The instance keeps its panel id through the cache, so an id held by a caller refers to the
    // same panel again.
    EXPECT_EQ(a->panelID(), id);
    EXPECT_EQ(a->gameObject()->layer(), UIMgr::kShownLayer);
    EXPECT_EQ(a->transform()->localPosition().y, 0);
    // The open hook runs once per opening and init once per instance, so state set up in init
    // survives the cache.
    EXPECT_EQ(Count("A:open"), 2);
    EXPECT_EQ(Count("A:init"), 1);
}

TEST_F(UIMgrTest, WithTwoInstancesOfACacheOfOneTheFirstClosedIsDestroyedAndTheSecondCached) {
    Panel(1, {"A"}, false, 1);
    Mgr()->OpenPanel(1);
    Mgr()->OpenPanel(1);
    Frames(2);
    auto* first = Mgr()->activePanelInfoList()[0]->abstractPanel();
    auto* second = Mgr()->activePanelInfoList()[1]->abstractPanel();
    engine::Ref<AbstractPanel> firstRef(first);
    // Open instances count towards the allowance as well. At this close two exist against one
    // allowed, so the first is destroyed. At the next close one is left, which fits and is parked.
    Mgr()->ClosePanel(first);
    Mgr()->ClosePanel(second);
    Frames(1);
    EXPECT_FALSE(firstRef);
    ASSERT_EQ(Mgr()->cachedPanelInfoList().size(), 1u);
    EXPECT_EQ(Mgr()->cachedPanelInfoList()[0]->abstractPanel(), second);
}

TEST_F(UIMgrTest, DependantsCloseWithTheirLastMasterAndFollowTheRemainingOne) {
    Panel(1, {"M1"});
    Panel(2, {"M2"});
    Panel(3, {"D"});
    Mgr()->OpenPanel(1);
    Mgr()->OpenPanel(2);
    // An entry and its panel id exist as soon as OpenPanel returns, so dependants can be attached
    // while the master is still loading.
    const int m1 = Mgr()->FindPanelInfo(1)->panelID();
    const int m2 = Mgr()->FindPanelInfo(2)->panelID();
    Mgr()->OpenDependPanel(m1, 3, nullptr, -1, {1});
    // The dependant is a singleton, so this adds a second master to the same entry. Each master
    // keeps the arguments it opened the dependant with.
    Mgr()->OpenDependPanel(m2, 3, nullptr, -1, {2});
    Frames(2);
    auto* dep = Mgr()->activePanelInfoList()[1];
    ASSERT_EQ(dep->uiID(), 3);
    // The dependant sits directly below its highest master: 30 - 1 = 29, which is above M1 at 20.
    EXPECT_EQ(dep->sortIndex(), 29);  // the higher master, minus one
    EXPECT_EQ(StackUIIDs(), (std::vector<int>{1, 3, 2}));
    ProbePanel* d = Probe(3);
    EXPECT_EQ(Arg0(d->opens.back()), 2);

    Mgr()->ClosePanel(Probe(2));
    Frames(1);
    ASSERT_NE(Probe(3), nullptr);
    // With M2 gone the dependant moves below M1, 20 - 1 = 19, and is opened again with the
    // arguments M1 gave.
    EXPECT_EQ(Mgr()->FindPanelInfo(dep->panelID())->sortIndex(), 19);
    EXPECT_EQ(Arg0(d->opens.back()), 1);

    Mgr()->ClosePanel(Probe(1));
    Frames(1);
    // Closing the last master closes the dependant too, without a call of its own.
    EXPECT_TRUE(Mgr()->activePanelInfoList().empty());
    EXPECT_EQ(Count("D:close"), 1);

    testsupport::LogCapture logs;
    Mgr()->OpenDependPanel(999, 3, nullptr, {});
    // Masters are named by panel id, not ui id; an id with no open panel is logged as an error.
    EXPECT_TRUE(logs.has("OpenDependPanel Not Find PanelID:999", engine::LogType::Error));
}

TEST_F(UIMgrTest, HideMasksHideOrFreezeThePanelsBelow) {
    Panel(1, {"Low"});
    Panel(2, {"Mid"});
    Panel(3, {"Top", 2});
    Mgr()->OpenPanel(1);
    Mgr()->OpenPanel(3);  // Hide above Low
    Frames(2);
    // A panel first loaded under a hiding panel stays inactive and is not opened.
    ProbePanel* low = Probe(1);
    EXPECT_FALSE(low->gameObject()->activeSelf());
    EXPECT_EQ(Count("Low:args"), 0);
    Mgr()->ClosePanelAsUIID(3);
    Frames(1);
    EXPECT_TRUE(low->gameObject()->activeSelf());
    // The open that was held back while Low was hidden is delivered once it becomes visible, so
    // its arguments are not lost.
    EXPECT_EQ(Count("Low:args"), 1);

    // UnInteractive above: shown but its raycasters are off.
    Probe(1)->set_hideMask(static_cast<std::uint8_t>(PanelHideMask::None));
    Mgr()->OpenPanel(2);
    Frames(2);
    Probe(2)->set_hideMask(static_cast<std::uint8_t>(PanelHideMask::UnInteractive));
    // A mask changed on an open panel takes effect on the next stack pass, so each change here is
    // followed by a frame.
    Frames(1);
    // OnlyVisible is the state between the other two: the panel is drawn, but its raycaster is
    // switched off so input does not reach it.
    EXPECT_EQ(Mgr()->FindPanelInfo(low->panelID())->panelState(), UIMgr::ePanelState::OnlyVisible);
    EXPECT_FALSE(low->gameObject()->GetComponent<engine::GraphicRaycaster>()->enabled());
    Probe(2)->set_hideMask(0);
    Frames(1);
    EXPECT_EQ(Mgr()->FindPanelInfo(low->panelID())->panelState(), UIMgr::ePanelState::Interactive);
    EXPECT_TRUE(low->gameObject()->GetComponent<engine::GraphicRaycaster>()->enabled());

    // The manager's own top mask acts as a panel above the topmost one.
    Mgr()->set_topPanelHideMask(static_cast<std::uint8_t>(PanelHideMask::Hide));
    Frames(1);
    // Panel 2 is topmost and has no panel above it, so this state can come from the manager's mask
    // alone.
    EXPECT_EQ(Mgr()->FindPanelInfo(Probe(2)->panelID())->panelState(), UIMgr::ePanelState::UnVisible);
}

TEST_F(UIMgrTest, HideAndShowSelfSwitchTheVisibility) {
    Panel(1, {"A"});
    Mgr()->OpenPanel(1);
    Frames(2);
    Probe(1)->HideSelfPanel();
    Frames(1);
    // Hiding itself moves the panel to the hidden layer but leaves it open, so it can be shown
    // again without another open.
    EXPECT_EQ(Probe(1)->gameObject()->layer(), UIMgr::kHiddenLayer);
    Probe(1)->ShowSelfPanel();
    Frames(1);
    EXPECT_EQ(Probe(1)->gameObject()->layer(), UIMgr::kShownLayer);
}

TEST_F(UIMgrTest, BackKeyWalksFromTheTopUntilAPanelStopsIt) {
    struct Case {
        int topAnswer;
        bool processed;
        bool lowerAsked;
    };
    // The answer is made of two bits: 1 stops the walk and 2 marks the key as processed. So 2 is
    // processed but still asks the lower panel, 3 does both, and 1 stops the walk with the key
    // unprocessed.
    const Case cases[] = {{0, false, true}, {2, true, true}, {3, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        // Each case needs an empty stack and log, or the count for Low would include earlier
        // rounds.
        Restart();
        Panel(1, {"Low"});
        Panel(2, {"High", 0, 1, c.topAnswer});
        Mgr()->OpenPanel(1);
        Mgr()->OpenPanel(2);
        Frames(2);
        KeyCodeEventInfo info;
        // The event carries a pointer to the local info, and the panels write their answer into it
        // during Send, so it can be read straight afterwards.
        EventSystem::S().Send(EngineEventID::BackKeyDown, {&info});
        EXPECT_EQ(info.IsProcess(), c.processed) << c.topAnswer;
        EXPECT_EQ(Count("Low:back"), c.lowerAsked ? 1 : 0) << c.topAnswer;
    }
}

TEST_F(UIMgrTest, APanelClosedBeforeItsTemplateArrivesIsNotInstantiated) {
    Panel(1, {"Cached"}, true, 1);
    Panel(2, {"Gone"});
    Mgr()->OpenPanel(1);
    Mgr()->OpenPanel(2);
    // Both closes come before a frame has run, so the templates are still loading.
    Mgr()->ClosePanelAsUIID(1);
    Mgr()->ClosePanelAsUIID(2);
    Frames(2);
    // Not even init ran, so no instance was made from the templates that arrived late.
    EXPECT_TRUE(ProbePanel::log.empty());
    EXPECT_TRUE(logs_.has("PanelInfo Already Close，But Still Call OnPanelResLoadSuccess", engine::LogType::Info));
    ASSERT_EQ(Mgr()->cachedPanelInfoList().size(), 1u);
    // The entry with an allowance of one goes to the cache without an instance. UnInit marks that,
    // and the next open has to load the template.
    EXPECT_EQ(Mgr()->cachedPanelInfoList()[0]->panelState(), UIMgr::ePanelState::UnInit);
    Mgr()->OpenPanel(1);  // loads again
    Frames(2);
    EXPECT_EQ(Count("Cached:args"), 1);
}

TEST_F(UIMgrTest, AFailedTemplateLoadDropsTheEntryTellsTheCallerAndLetsALaterOpenRetry) {
    // The id is registered but its template file is not written yet, so the load fails.
    UIDataTable::AddPanelData(1, std::nullopt, "T/Missing", true, 0);
    Panel(2, {"Dependant"});
    Callbacks cb;
    Mgr()->OpenPanel(1, cb.Add(), {});
    const int id = Mgr()->FindPanelInfo(1)->panelID();
    // This attaches to a master that is still loading, which shows that a failed load also takes
    // its dependants down.
    Mgr()->OpenDependPanel(id, 2, nullptr, {});
    Frames(2);
    // The caller is answered with null instead of being left waiting.
    EXPECT_EQ(cb.got, (std::vector<AbstractPanel*>{nullptr}));
    EXPECT_EQ(Mgr()->FindPanelInfo(id), nullptr);
    EXPECT_TRUE(Mgr()->activePanelInfoList().empty());  // its dependant closed with it
    EXPECT_GE(logs_.countContaining("Failed to load the panel template, UIID:1"), 1);

    Write("UI/Panels/T/Missing", PanelJson({"Missing"}).dump());
    // Lets Resources drop what it no longer needs before the retry looks for the file just
    // written.
    engine::Resources::UnloadUnusedAssets();
    Mgr()->OpenPanel(1, cb.Add(), {});
    Frames(2);
    ASSERT_EQ(cb.got.size(), 2u);
    EXPECT_NE(cb.got[1], nullptr);
    // The normal layer's base was handed back, so the retry got the first one again.
    EXPECT_EQ(Mgr()->FindPanelInfo(cb.got[1]->panelID())->sortIndex(), 20);
}

TEST_F(UIMgrTest, UnregisteredIdsAndTemplatesWithoutPanelClassAreReported) {
    Callbacks cb;
    Mgr()->OpenPanel(77, cb.Add(), {});
    EXPECT_TRUE(logs_.has("Failed to OpenPanel, Not Find UIData for UIID:77", engine::LogType::Error));
    // The empty last field leaves the panel class out of the template.
    Panel(3, {"Plain", 0, 1, 0, ""});
    Mgr()->OpenPanel(3, cb.Add(), {});
    Frames(2);
    // Neither request is answered, unlike a failed template load, which calls back with null.
    EXPECT_TRUE(cb.got.empty());
    EXPECT_GE(logs_.countContaining("carries no panel class, UIID:3"), 1);
}

TEST_F(UIMgrTest, AThrowingOpenHookStillUpdatesParametersAndCallsBack) {
    Panel(1, {"A"});
    // The flag is static, so it applies to probes opened while it is set, not to one instance.
    ProbePanel::throwOnOpen = true;
    Callbacks cb;
    Mgr()->OpenPanel(1, cb.Add(), {});
    Frames(2);
    // The exception is caught and logged, so the steps after the hook, the parameter update and
    // the callback, still take place.
    EXPECT_EQ(Count("A:param"), 1);
    EXPECT_EQ(cb.got.size(), 1u);
    EXPECT_GE(logs_.countContaining("probe open failed"), 1);
}

TEST_F(UIMgrTest, RegistrationsOfAnOpeningEndWhenThePanelClosesCachedOrNot) {
    // With an allowance of 0 the panel is destroyed; with 1 it lives on in the cache. The second
    // case shows that closing, and not just destruction, removes the listener.
    for (int cache : {0, 1}) {
        Restart();
        Panel(1, {"A"}, true, cache);
        Mgr()->OpenPanel(1);
        Frames(2);
        int heard = 0;
        Probe(1)->RegisterEvent(EventID::OnSceneLoaded,
                                OnEvent::FromCallable([&heard](int, const EventParams&) { ++heard; }));
        EventSystem::S().Send(EventID::OnSceneLoaded);
        Probe(1)->CloseSelfPanel();
        Frames(1);
        EventSystem::S().Send(EventID::OnSceneLoaded);
        // The first event is heard while the panel is open and the second comes after the close,
        // which gives 1.
        EXPECT_EQ(heard, 1) << cache;
    }
}

TEST_F(UIMgrTest, SubPagesLoadOnceAsSingletonsAndCloseTheirPanel) {
    Panel(1, {"A"});
    // The template names a page class and has no canvas of its own. The next one names no class,
    // and id 52 is registered without a file.
    Write("UI/Panels/T/Page", PanelJson({"Page", 0, 0, 0, "ProbePage"}).dump());
    Write("UI/Panels/T/NoPage", PanelJson({"NoPage", 0, 0, 0, ""}).dump());
    UIDataTable::AddPageData(50, std::nullopt, "T/Page");
    UIDataTable::AddPageData(51, std::nullopt, "T/NoPage");
    UIDataTable::AddPageData(52, std::nullopt, "T/Absent");
    Mgr()->OpenPanel(1);
    Frames(2);
    ProbePanel* a = Probe(1);
    engine::Transform* slot = a->transform()->Find("Slot");
    std::vector<AbstractPage*> single, plain, none, absent;
    auto into = [](std::vector<AbstractPage*>& v) { return vantor::Run<AbstractPage*>([&v](AbstractPage* p) { v.push_back(p); }); };
    // The last argument asks for a singleton. The two requests made with true share one page,
    // although the second arrives while the first is loading; the two made with false get a page
    // each.
    Mgr()->AttachPage(a->panelID(), 50, slot, into(single), true);
    Mgr()->AttachPage(a->panelID(), 50, slot, into(single), true);
    Mgr()->AttachPage(a->panelID(), 50, slot, into(plain), false);
    Mgr()->AttachPage(a->panelID(), 50, slot, into(plain), false);
    Mgr()->AttachPage(a->panelID(), 51, slot, into(none), false);
    Mgr()->AttachPage(a->panelID(), 52, slot, into(absent), true);
    Frames(2);
    ASSERT_EQ(single.size(), 2u);
    EXPECT_NE(single[0], nullptr);
    EXPECT_EQ(single[0], single[1]);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_NE(plain[0], plain[1]);
    // A template without a page class answers with null, just as a missing file does.
    EXPECT_EQ(none, (std::vector<AbstractPage*>{nullptr}));
    EXPECT_EQ(absent, (std::vector<AbstractPage*>{nullptr}));  // a failed singleton load answers none
    EXPECT_EQ(a->GetPage(50), single[0]);
    EXPECT_EQ(single[0]->parentPage(), a);
    EXPECT_EQ(single[0]->GetParentPanelID(), a->panelID());
    // One shared page and two separate ones make three opens, although four requests got a page.
    EXPECT_EQ(Count("page:open"), 3);

    // Changing a sub-page's panel fields changes only the field.
    single[0]->CloseSelfPanel();
    Frames(1);
    // A page that closes itself closes the panel that hosts it, so panel 1 is gone.
    EXPECT_EQ(Probe(1), nullptr);
    // Its three pages are closed along with the panel.
    EXPECT_EQ(Count("page:close"), 3);
}

TEST_F(UIMgrTest, PanelChainHidesTheOneBelowAndShowsItAgain) {
    Panel(1, {"A"});
    Panel(2, {"B"});
    PanelChain chain;
    chain.Open(1, nullptr, {});
    Frames(2);
    // Opening a second panel in the chain hides the first through its custom visible flag. It
    // stays open, so it needs no reload when it returns.
    chain.Open(2, nullptr, {});
    Frames(2);
    EXPECT_EQ(chain.panelCount(), 2);
    EXPECT_FALSE(Probe(1)->customVisibleFlag());
    EXPECT_EQ(Probe(1)->gameObject()->layer(), UIMgr::kHiddenLayer);
    chain.CloseTopPanel();
    Frames(1);
    EXPECT_EQ(chain.panelCount(), 1);
    // The allowance is 0, so the closed panel is gone for good, and the one below gets its
    // visibility back.
    EXPECT_EQ(Probe(2), nullptr);
    EXPECT_TRUE(Probe(1)->customVisibleFlag());
    EXPECT_EQ(Probe(1)->gameObject()->layer(), UIMgr::kShownLayer);
}

TEST_F(UIMgrTest, DestroyAllPanelHonoursTheFilterAndEmptiesTheCache) {
    Panel(1, {"Keep"});
    Panel(2, {"Drop"});
    Panel(3, {"Cached"}, true, 1);
    for (int id : {1, 2, 3}) Mgr()->OpenPanel(id);
    Frames(2);
    Mgr()->ClosePanelAsUIID(3);
    // The filter receives the panel id and the ui id, and returns true for panels to destroy.
    // Panel 1 is kept, the open panel 2 is closed, and panel 3 is removed although it is already
    // in the cache.
    Mgr()->DestroyAllPanel([](int, int uiID) { return uiID != 1; });
    Frames(1);
    EXPECT_EQ(StackUIIDs(), (std::vector<int>{1}));
    EXPECT_TRUE(Mgr()->cachedPanelInfoList().empty());
    // Destroying an open panel still runs its close hook, so its cleanup is not skipped.
    EXPECT_EQ(Count("Drop:close"), 1);
}
