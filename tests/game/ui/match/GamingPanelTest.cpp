// The gaming panel over its packaged template: the four ways it starts the table, the seat and
// button widgets it binds, the props, the activity countdown's life, and a whole round played by
// injected input on the panel's named objects.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/time/Timer.h"
#include "framework/sdk/ads/AdsPlayMgr.h"
#include "framework/ui/UIMgr.h"
#include "game/cards/Card.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/data/GameData.h"
#include "game/data/GameplayMgr.h"
#include "game/data/PlayerRecords.h"
#include "game/data/UIDataModule.h"
#include "game/data/UIID.h"
#include "game/match/GinGameManager.h"
#include "game/match/MatchPanels.h"
#include "game/match/Player.h"
#include "game/rules/SeatPolicy.h"
#include "game/steering/GameFlowController.h"
#include "game/ui/match/CardTracker.h"
#include "game/ui/match/DoubleExpPanels.h"
#include "game/ui/match/GamingPanel.h"
#include "game/ui/match/PlayerUI.h"
#include "game/ui/match/Props.h"
#include "game/ui/match/TableComponents.h"
#include "game/ui/match/WinGameButton.h"
#include "tests/game/ui/match/PackagedTableKit.h"
#include "support/FanPoints.h"

namespace gin {
namespace {

using engine::Engine;
using engine::GameObject;
using engine::TestInput;

// Fixture for driving the panel in simulated time. Cards need frames to travel, so a test opens
// the panel, waits with RunUntil for a condition, and only then reads or acts. State is read from
// two places, the panel's public members and the GinGameManager singleton. The singleton outlives
// a panel, which is why a test that opens the panel twice goes through Close in between.
class GamingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        tabletest::StartPackagedTable(data);
        // The advert manager is a singleton, so requests left by an earlier test would upset the
        // empty() and size() checks. With grantRewards false, a request parks its callback in
        // unpaidReward and the test decides when, and whether, it pays.
        vantor::AdsPlayMgr::S().rewardRequests.clear();
        vantor::AdsPlayMgr::S().grantRewards = false;
        vantor::AdsPlayMgr::S().unpaidReward = nullptr;
    }
    void TearDown() override {
        // SetCurrent was given the address of a local of the test body, and that local is gone by
        // the time TearDown runs. The pointer is dropped first, before stopping the table can run
        // code that asks for the activity.
        IDoubleExpActivity::SetCurrent(nullptr);
        tabletest::StopPackagedTable();
    }

    GamingPanel* Open() { return tabletest::OpenGamingPanel(); }
    // Used between two openings in one test. The order matters: the panel is closed, two frames
    // let the closing run, and then the match manager and the card holder are reset, so the next
    // Open starts from the saved record in data and not from the live match. A test that needs a
    // particular record sets it after this call.
    void Close() {
        vantor::UIMgr::S()->ClosePanelAsUIID(UIID::GamingPanel);
        Engine::StepFrames(2);
        GinGameManager::S().ResetForTests();
        CardsHolder::ResetCardHolder();
    }
    GameObject* Named(GamingPanel* panel, const std::string& path) const { return tabletest::Named(panel, path); }
    // Motion is tracked by the match manager for the whole table, so the panel argument is not
    // read.
    static bool Moving(const GamingPanel*) { return GinGameManager::S().CardsInMotion(); }
    // True when the table waits for a human move and a tap can be given. The manager's phase is
    // compared with the round's own phase because the two are separate values, and acting while
    // they differ would act on a table that has not caught up with the rules. The busy() test
    // keeps a new gesture from starting before the last injected one has finished.
    bool HumanMayAct(const GamingPanel* panel) const {
        GinGameManager& gm = GinGameManager::S();
        const Round* r = gm.GetRound();
        return r && !r->IsOver() && r->current == kHumanSeat && gm.IsThisGamePlayer() && gm.gamePhase() == r->phase &&
               !Moving(panel) && !TestInput::busy();
    }
    // The limit is in simulated seconds: 30 at 0.02 a step is about 1500 engine steps. The
    // condition is tested before the first step, so one that already holds costs no frame, and it
    // is called once more for the result, so it must have no side effects. A timeout returns
    // false, which the caller's ASSERT_TRUE turns into a failure.
    template <class F>
    static bool RunUntil(F done, float limit = 30.0f) {
        for (float t = 0; t < limit && !done(); t += 0.02f) Engine::Step(0.02f);
        return done();
    }
    // Reads the cards from the hand's child objects, that is, from what lies on the table, and
    // skips children without a Card. As the result is a set, a size of 10 also proves ten
    // different ids.
    static std::set<int> HandIds(const Hand* hand) {
        std::set<int> out;
        for (engine::Transform* child : hand->transform()->children())
            if (Card* c = child->gameObject()->GetComponent<Card>()) out.insert(c->cardID());
        return out;
    }

    // A screen point on the part of a hand card that the next card of the fan leaves visible.
    static bool VisiblePointOf(const Card* card, engine::Vector2& point) {
        return testsupport::VisiblePointOfFanChild(card->gameObject(), point);
    }

    // Belongs to the fixture so that it lives through the whole test. A test may change it before
    // Open, as with the head number, or between two openings, as with the saved match.
    GameData data;
};

TEST_F(GamingPanelTest, TheTemplateBindsEveryElementAndAFreshStartDealsAMatch) {
    GamingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(IGamingPanel::Current(), panel);
    // Each entry folds a group of bindings into one bool, so a single null member turns its group
    // false. The lone references are converted by bool(...) or != nullptr because a braced list in
    // a range-for needs one common element type.
    for (bool bound : {panel->m_SettingBtn && panel->m_PassBtn && panel->m_TipsBtn && panel->m_UndoBtn, bool(panel->m_TransDeadBg),
                       panel->m_BtnTask() != nullptr, panel->m_ThisPlayerHand && panel->m_OtherPlayerHand,
                       panel->m_ThisDeadwoodHand && panel->m_OtherDeadwoodHand, panel->m_ThisPlayerUI && panel->m_OtherPlayerUI,
                       panel->m_Deck && panel->m_DiscardPile, panel->m_CardTracker && panel->m_PropTracker,
                       panel->m_KnockAnim && panel->m_TieAnim && panel->m_GinAnim && panel->m_BigGinAnim,
                       panel->m_ObjGuideWord && panel->m_TextGuideWord && panel->m_ObjGuideHand,
                       bool(panel->m_TransGuideHandPos[3]), panel->m_RouletteBtn && panel->m_CloseRouletteBtn && panel->m_ObRoulette,
                       panel->m_EmojiBtnList.size() == 8 && panel->m_RouletteMsg,
                       panel->m_CgAnimNodeActivity() && panel->m_ObjActivity && panel->m_BtnActivity,
                       panel->m_TextActivityAD && panel->m_TextActivityTime && panel->m_TransGuideActivity,
                       bool(panel->m_PopActivityShowHide)})
        EXPECT_TRUE(bound);
    EXPECT_TRUE(panel->m_CardTracker->isInitialized());
    EXPECT_TRUE(panel->m_ThisPlayerUI->isInitialized() && panel->m_ThisPlayerUI->isPlayerUI());
    EXPECT_FALSE(panel->m_OtherPlayerUI->isPlayerUI());
    EXPECT_EQ(panel->lastStart(), GamingPanel::TableStart::Fresh);
    GinGameManager& gm = GinGameManager::S();
    // Both halves of the condition are needed. Before the round exists nothing moves yet, so the
    // motion test alone could end the wait ahead of the deal; the round alone could end it with
    // cards still in flight and fewer than ten in the hand.
    ASSERT_TRUE(RunUntil([&] { return gm.GetRound() && !Moving(panel); }));
    EXPECT_EQ(HandIds(panel->m_ThisPlayerHand.get()).size(), 10u);
    EXPECT_EQ(gm.ThisPlayerHand(), panel->m_ThisPlayerHand.get());
}

// What a player sees of a dealt table: every card of both hands, the stock's top and the up-card
// are drawn with their own pictures, and both seats show their portraits.
TEST_F(GamingPanelTest, ADealtTableDrawsEveryCardAndBothPortraitsWithTheirPictures) {
    // Set before the panel opens, so that the human's seat comes up with head 3, which the last
    // lines look for in the draw list.
    data.curHead = 3;
    GamingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    GinGameManager& gm = GinGameManager::S();
    ASSERT_TRUE(RunUntil([&] { return gm.GetRound() && !Moving(panel); }));
    // The pictures are looked up in the draw list and not in the card components, so a card that
    // exists but produces no draw item fails the test.
    const engine::DrawList& list = engine::DrawList::Current();
    for (const Hand* hand : {static_cast<const Hand*>(panel->m_ThisPlayerHand.get()), static_cast<const Hand*>(panel->m_OtherPlayerHand.get())}) {
        ASSERT_EQ(hand->transform()->childCount(), 10u);
        for (engine::Transform* child : hand->transform()->children()) {
            const Card* card = child->gameObject()->GetComponent<Card>();
            ASSERT_NE(card, nullptr);
            const engine::DrawItem* item = list.Find(child->gameObject());
            ASSERT_NE(item, nullptr) << child->gameObject()->name() << " is not drawn";
            EXPECT_TRUE(item->IsVisible()) << child->gameObject()->name();
            // The expected picture depends on which way the card is turned, so the same loop
            // serves the open hand and the hidden one.
            const std::string& want = card->isReversed() ? card->backSpritePath() : card->frontSpritePath();
            EXPECT_EQ(item->spriteTexture, want) << child->gameObject()->name();
        }
    }
    for (engine::Transform* pile : {panel->m_Deck->transform(), panel->m_DiscardPile->transform()}) {
        ASSERT_GT(pile->childCount(), 0u);
        // The last child is taken as the top card. The count is unsigned, so the check above is
        // what keeps childCount() - 1 from wrapping round on an empty pile.
        const engine::DrawItem* top = list.Find(pile->GetChild(pile->childCount() - 1)->gameObject());
        ASSERT_NE(top, nullptr) << pile->gameObject()->name() << ": its top card is not drawn";
        EXPECT_FALSE(top->spriteTexture.empty());
    }
    const engine::DrawItem* mine = list.Find(panel->m_ThisPlayerUI->PlayerAvatar()->gameObject());
    const engine::DrawItem* theirs = list.Find(panel->m_OtherPlayerUI->PlayerAvatar()->gameObject());
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->spriteTexture, "Heads/head3");
    // The opponent's head is chosen by the match, so the expected number is read back from its
    // player and not fixed here.
    EXPECT_EQ(theirs->spriteTexture, "Heads/head" + std::to_string(gm.GetOtherPlayer()->avatarID));
}

// One real match is played just far enough to be saved. Its record is then reopened four times
// with different flags, and lastStart() must name the branch that those flags select.
TEST_F(GamingPanelTest, TheFourStartsFollowTheSavedMatch) {
    ASSERT_NE(Open(), nullptr);
    GinGameManager& gm = GinGameManager::S();
    // SaveGameState is called once the manager reports that it can save and is in a valid phase,
    // so the record describes a running round. That makes it usable for the mid-round case, which
    // needs the hands as well as the flags.
    ASSERT_TRUE(RunUntil([&] { return gm.GetRound() && gm.CanSaveGameData() && gm.IsValidGamePhase(gm.gamePhase()); }));
    gm.SaveGameState();
    ASSERT_NE(data.ginRummySavedGame, nullptr);
    // Copied by value because data.ginRummySavedGame is replaced for each case and its flags
    // change once the panel opens. The copy keeps the starting seed and flags for comparison.
    const GinGameSaveData saved = *data.ginRummySavedGame;
    ASSERT_FALSE(saved.isNewGame);
    Close();

    struct Case {
        const char* name;
        bool isNewGame, isGameEnded, isRoundEnded;
        GamingPanel::TableStart start;
    };
    // No row sets more than one flag, so each start is tied to a single cause; with the three
    // flags clear the saved round goes on where it stopped.
    const Case cases[] = {
        {"new game flag", true, false, false, GamingPanel::TableStart::Fresh},
        {"ended match", false, true, false, GamingPanel::TableStart::ResetScores},
        {"ended round", false, false, true, GamingPanel::TableStart::NextRound},
        {"mid-round", false, false, false, GamingPanel::TableStart::Continue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record is made for every case, since opening the panel clears flags in it and the
        // next case would otherwise inherit the result.
        data.ginRummySavedGame = std::make_shared<GinGameSaveData>(saved);
        data.ginRummySavedGame->isNewGame = c.isNewGame;
        data.ginRummySavedGame->isGameEnded = c.isGameEnded;
        data.ginRummySavedGame->isRoundEnded = c.isRoundEnded;
        GamingPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->lastStart(), c.start);
        ASSERT_TRUE(RunUntil([&] { return gm.GetRound() && !Moving(panel) && gm.IsValidGamePhase(gm.gamePhase()); }));
        const int seed = gm.GetRound()->seed;
        switch (c.start) {
            case GamingPanel::TableStart::ResetScores:
                // The same opponent, the match seed raised for the new match, the flags cleared.
                // (raised for the new match, then again for its first round)
                EXPECT_EQ(gm.gameData.gameRandomSeed, saved.gameRandomSeed + 2 * GinGameManager::kRoundSeedStep);
                // The flags must be cleared in the saved record itself. If they stayed set, the
                // next opening would take the same branch and reset the scores again.
                EXPECT_FALSE(data.ginRummySavedGame->isGameEnded);
                EXPECT_FALSE(data.ginRummySavedGame->isRoundEnded);
                break;
            case GamingPanel::TableStart::NextRound:
                // The next round needs another seed, because the old one would shuffle the deck of
                // the finished round once more.
                EXPECT_NE(seed, saved.deck->currentRandomSeed);
                EXPECT_FALSE(data.ginRummySavedGame->isRoundEnded);
                break;
            case GamingPanel::TableStart::Continue: {
                std::set<int> savedIds;
                for (const CardSaveData& card : saved.thisPlayerHand->cards) savedIds.insert(card.cardID);
                // The ids are compared as sets, so the order in which the restored hand holds its
                // cards does not matter.
                EXPECT_EQ(HandIds(panel->m_ThisPlayerHand.get()), savedIds);
                break;
            }
            // A fresh start has no saved state to compare with; the checks before the switch are
            // enough for it.
            default: break;
        }
        Close();
    }
}

TEST_F(GamingPanelTest, PropsRefillByAnAdvertAndAreSpentOnlyWhenTheyTakeEffect) {
    GamingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    GinGameManager& gm = GinGameManager::S();
    // The wait goes on until the human may act, not just until the deal ends, because the stock
    // draw further down must be the human's own move.
    ASSERT_TRUE(RunUntil([&] { return HumanMayAct(panel); }));
    PropTracker* tracker = panel->m_PropTracker.get();
    auto* undo = panel->m_UndoBtn->gameObject()->GetComponent<PropUnDo>();
    ASSERT_NE(undo, nullptr);
    PropData& props = *data.propData;
    const auto count = [&](Prop p) { return props.GetPropValue(p); };
    // Uses up whatever stock the player starts with. From 0, a later count can only come from an
    // advert, which makes the arithmetic below exact.
    for (Prop p : {Prop::prop_cardtracker, Prop::prop_undo})
        while (count(p) > 0) props.UseProp(p);
    ASSERT_EQ(count(Prop::prop_cardtracker), 0);
    ASSERT_EQ(count(Prop::prop_undo), 0);

    // No undo step yet: the undo button is disabled at half alpha and starts no advert.
    EXPECT_FALSE(undo->canUse());
    EXPECT_FLOAT_EQ(panel->m_UndoBtn->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 0.5f);
    // The handler is called directly, past the disabled button, so this tests that the handler
    // itself refuses when there is no step to undo.
    undo->OnButtonClick();
    EXPECT_TRUE(vantor::AdsPlayMgr::S().rewardRequests.empty());

    // Tracker at 0: the video icon shows; a click asks for an advert, an unpaid one changes nothing.
    EXPECT_TRUE(tracker->videoIcon->activeSelf());
    ASSERT_TRUE(TestInput::Tap(Named(panel, "PropTrackerBtn")));
    TestInput::RunUntilIdle();
    ASSERT_EQ(vantor::AdsPlayMgr::S().rewardRequests.size(), 1u);
    EXPECT_EQ(vantor::AdsPlayMgr::S().rewardRequests[0].tag, "prop_cardtracker");
    // The request has been made but its callback still waits in unpaidReward, so neither the count
    // nor the grid may have changed yet.
    EXPECT_EQ(count(Prop::prop_cardtracker), 0);
    EXPECT_FALSE(panel->m_CardTracker->isVisible());
    // The advert pays out: 2 added, one spent at once on showing the tracker.
    auto paid = std::exchange(vantor::AdsPlayMgr::S().unpaidReward, nullptr);
    // The exchange above leaves the slot empty, so a callback found there later must belong to a
    // new request.
    ASSERT_TRUE(paid);
    paid(true, 0.0);
    EXPECT_EQ(count(Prop::prop_cardtracker), 1);
    EXPECT_TRUE(panel->m_CardTracker->isVisible());
    EXPECT_EQ(tracker->countText->text(), "1");
    // Shown already, or shown again later in the same round: nothing more is spent.
    tracker->OnButtonClick();
    // Hides the grid without going through the prop, which leaves the round's paid use in place.
    // The next click must therefore bring it back while the count stays at 1.
    panel->m_CardTracker->SetVisible(false);
    tracker->OnButtonClick();
    EXPECT_TRUE(panel->m_CardTracker->isVisible());
    EXPECT_EQ(count(Prop::prop_cardtracker), 1);

    // A stock draw makes an undo step: the button is enabled; at 0 props a paid advert adds 2 and
    // undoes at once, leaving 1.
    if (gm.gamePhase() == GamePhase::PassTakeDiscard) {
        // A round can open with the offer of the up-card, and a stock draw is not possible in that
        // phase. Passing hands the turn on, and the wait runs until it is the human's again.
        ASSERT_TRUE(TestInput::Tap(panel->m_PassBtn->gameObject()));
        ASSERT_TRUE(RunUntil([&] { return HumanMayAct(panel); }));
    }
    ASSERT_EQ(gm.gamePhase(), GamePhase::TakeCard);
    ASSERT_TRUE(TestInput::Tap(Named(panel, "Table/DeckRoot/Deck")));
    // The phase is part of the condition so that the state from before the tap cannot end the wait
    // early.
    ASSERT_TRUE(RunUntil([&] { return HumanMayAct(panel) && gm.gamePhase() == GamePhase::Discard; }));
    EXPECT_TRUE(undo->canUse());
    EXPECT_EQ(HandIds(panel->m_ThisPlayerHand.get()).size(), 11u);
    undo->OnButtonClick();
    paid = std::exchange(vantor::AdsPlayMgr::S().unpaidReward, nullptr);
    ASSERT_TRUE(paid);
    paid(true, 0.0);
    // The undo carries the drawn card back over several frames, so the hand is counted after the
    // motion stops: 10 cards before the draw, 11 after it, 10 again now.
    ASSERT_TRUE(RunUntil([&] { return !Moving(panel); }));
    EXPECT_EQ(count(Prop::prop_undo), 1);
    EXPECT_EQ(gm.gamePhase(), GamePhase::TakeCard);
    EXPECT_EQ(HandIds(panel->m_ThisPlayerHand.get()).size(), 10u);
    // Nothing left to undo: a click with a prop in hand spends nothing.
    undo->OnPropClick();
    EXPECT_EQ(count(Prop::prop_undo), 1);
}

// The activity as a test sets it.
struct FakeActivity : IDoubleExpActivity {
    // Plain fields, so a test can change them while the panel is open; the panel sees the new
    // values when it next asks through the interface.
    bool active = true;
    int left = 59;
    bool IsActive() const override { return active; }
    // Fixed at true, which leaves active and left as the values that steer the countdown.
    bool IsOpen() const override { return true; }
    int RemainingSeconds() const override { return left; }
};

TEST_F(GamingPanelTest, TheActivityCountdownRunsWhileOpenAndEndsWithThePanel) {
    FakeActivity activity;
    // Installed before the panel opens, because the node and its text are checked straight after
    // the opening.
    IDoubleExpActivity::SetCurrent(&activity);
    GamingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->m_ObjActivity->activeSelf());
    EXPECT_EQ(panel->m_TextActivityTime->text(), "00:59");
    // 545 seconds split into 9 minutes and 5 seconds, which shows that both parts are padded to
    // two digits. The 1.1 seconds stepped next give the countdown time to refresh the text.
    activity.left = 9 * 60 + 5;
    Engine::StepSeconds(1.1f, 0.05f);
    EXPECT_EQ(panel->m_TextActivityTime->text(), "09:05");
    // Kept in a local because the panel must not be touched after Close. A value of -1 means that
    // no countdown runs.
    const int id = panel->activityTimerId();
    ASSERT_NE(id, -1);
    Close();
    // The countdown item went with the panel; later ticks reach nothing.
    EXPECT_EQ(vantor::Timer::TimeItem::GetTimeItemByID(id), nullptr);
    // There is no expectation after this call: the run itself is the check, as a countdown still
    // tied to the closed panel would fire during these two seconds.
    Engine::StepSeconds(2.0f, 0.1f);

    // Reaching 0 hides the node, stops the countdown and asks for the advert panel later
    // (never during the deal).
    GamingPanel* again = Open();
    ASSERT_NE(again, nullptr);
    // Changed while the countdown runs, so the end is noticed by a tick and not by the opening
    // code.
    activity.left = 0;
    activity.active = false;
    Engine::StepSeconds(1.1f, 0.05f);
    EXPECT_FALSE(again->m_ObjActivity->activeSelf());
    EXPECT_EQ(again->activityTimerId(), -1);
    // The request is stored in the preferences and not acted on at once. The default of 0 makes
    // the check fail if the key was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GamingPanel::kNeedShowADPanelKey, 0), 1);
}

TEST_F(GamingPanelTest, TableEventsDriveTheSlideOutsGuideAndEmoji) {
    GamingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return HumanMayAct(panel); }));
    auto& bus = vantor::EventSystem::S();
    // Reads the anchored position, the value the slides change. The cast relies on the object
    // having a RectTransform, which holds for the UI objects passed in here.
    auto x = [](GameObject* go) { return static_cast<engine::RectTransform*>(go->transform())->anchoredPosition().x; };
    // The events are sent by hand, with no round actually ending, so the panel's reaction is
    // tested apart from the match.
    bus.Send(vantor::EventID::OnShowRoundOverPanel, {});
    Engine::StepSeconds(0.5f, 0.05f);
    // The deck slides together with its parent, so the parent is measured. It leaves to the left,
    // hence the minus sign, while the discard pile and the undo button leave to the right.
    EXPECT_FLOAT_EQ(x(panel->m_Deck->transform()->parent()->gameObject()), -GamingPanel::kOffScreenX);
    EXPECT_FLOAT_EQ(x(panel->m_DiscardPile->gameObject()), GamingPanel::kOffScreenX);
    EXPECT_FLOAT_EQ(x(panel->m_UndoBtn->gameObject()), GamingPanel::kOffScreenX);
    EXPECT_FALSE(panel->m_RouletteBtn->gameObject()->activeSelf());
    // No frames are stepped after this event: the pieces must be back at their original places at
    // once, without a tween, ready for the new deal.
    bus.Send(vantor::EventID::OnStartNewRound, {});
    EXPECT_FLOAT_EQ(x(panel->m_Deck->transform()->parent()->gameObject()), GamingPanel::m_DeckOriginX);
    EXPECT_FLOAT_EQ(x(panel->m_DiscardPile->gameObject()), GamingPanel::m_PileOriginX);
    EXPECT_FLOAT_EQ(x(panel->m_UndoBtn->gameObject()), GamingPanel::m_UndoOriginX);
    EXPECT_FLOAT_EQ(x(panel->m_PropTracker->gameObject()), GamingPanel::m_PropTrackerOriginX);

    // Guide overlay: step 3 names the win type, others the step; the hand points at its place.
    bus.Send(vantor::EventID::OnOpenGuideWord, {GuideStepEnum::Step_4_GinOrKnock, std::string("Knock")});
    EXPECT_TRUE(panel->IsGuideShowing());
    // The key is made from the number 3 and the win type sent as the second argument. The number
    // does not match the 4 in the enumerator's name, so a changed enum value would select another
    // text.
    EXPECT_EQ(panel->m_TextGuideWord->text(), "GameGuide_3_Knock");
    // The payload holds a string where a step is expected. The handler must ignore it and keep the
    // previous text.
    bus.Send(vantor::EventID::OnOpenGuideWord, {std::string("not a step")});
    EXPECT_EQ(panel->m_TextGuideWord->text(), "GameGuide_3_Knock");
    bus.Send(vantor::EventID::OnSetGuideHandPos, {GuideStepEnum::Step_2_DropCardK});
    EXPECT_TRUE(panel->m_ObjGuideHand->activeSelf());
    // Closing the guide has to hide the pointing hand too, although a separate event showed it.
    bus.Send(vantor::EventID::OnCloseGuide, {});
    EXPECT_FALSE(panel->IsGuideShowing());
    EXPECT_FALSE(panel->m_ObjGuideHand->activeSelf());

    // Bot reactions never repeat the last number of their list; with emoji off nothing shows.
    int previous = -1;
    // Twelve sends give twelve neighbouring pairs to compare. The first pair is against -1, which
    // proves that a number was picked at all.
    for (int i = 0; i < 12; ++i) {
        bus.Send(vantor::EventID::OnPlayerPickOpponentCard, {});
        EXPECT_NE(panel->m_LastEmojiShowed1, previous);
        previous = panel->m_LastEmojiShowed1;
    }
    // The two directions keep separate memories, so the picks above must not have touched the
    // second one. It is still -1 when emoji are switched off, and staying at -1 then shows that
    // nothing was picked.
    EXPECT_EQ(panel->m_LastEmojiShowed2, -1);
    data.openEmoji = false;
    bus.Send(vantor::EventID::OnBotPickOpponentCard, {});
    EXPECT_EQ(panel->m_LastEmojiShowed2, -1);
}

// The panel is put together by hand with just the two debug widgets, so InitDebugControls has to
// cope with the rest being unbound. Which expectations apply is decided at compile time.
TEST_F(GamingPanelTest, DebugControlsAreWiredOnlyInDeveloperBuilds) {
    auto* go = GameObject::CreateWith<engine::RectTransform>("Hud");
    auto* panel = go->AddComponent<GamingPanel>();
    auto* button = GameObject::CreateWith<engine::RectTransform>("Wins", go->transform())->AddComponent<engine::Button>();
    auto* text = GameObject::CreateWith<engine::RectTransform>("WinsText", go->transform())->AddComponent<engine::Text>();
    panel->m_CheatConsecutiveWinsBtn = button;
    panel->m_CheatConsecutiveWinsText = text;
    GameFlowController& flow = GameFlowController::S();
    // Starts at the highest value, so a single click tests the wrap to 0; from a lower value a
    // plain increment would pass as well.
    flow.consecutiveRoundWins = 5;
    panel->InitDebugControls();
    // Raises the click event without any input. In a build without the developer option nothing
    // listens, so the count and the empty label stay as they were.
    button->onClick.Invoke();
#ifdef GIN_DEVELOPER_OPERATIONS
    EXPECT_EQ(flow.consecutiveRoundWins, 0) << "(5 + 1) modulo 6";
    EXPECT_EQ(text->text(), "win: 0");
#else
    EXPECT_EQ(flow.consecutiveRoundWins, 5);
    EXPECT_EQ(text->text(), "");
#endif
    // The flow controller is a singleton, so the streak is put back to 0 for the tests that
    // follow.
    flow.consecutiveRoundWins = 0;
}

// The seed of a new match after an ended one is the saved seed raised by 100000; this saved seed
// gives a first round in which the human, playing the greedy rule, knocks.
constexpr int kKnockingSeed = 4;

// Plays a round from the deal to the result with taps alone. A policy picks the human's moves from
// the round's state, and the panel and the manager must carry them out.
TEST_F(GamingPanelTest, AWholeRoundPlaysThroughThePanelByInjectedInput) {
    RecordingMatchPanels panels;
    // Installed before the panel opens, so the calls the match makes to its result panels are
    // recorded as strings.
    IMatchPanels::SetCurrent(&panels);
    // A saved match that has ended: the panel starts a new one with a known seed.
    ASSERT_NE(Open(), nullptr);
    GinGameManager& gm = GinGameManager::S();
    // The first match serves only to produce a complete record, which is then altered to start the
    // match under test.
    ASSERT_TRUE(RunUntil([&] { return gm.GetRound() && gm.CanSaveGameData() && gm.IsValidGamePhase(gm.gamePhase()); }));
    gm.SaveGameState();
    GinGameSaveData record = *data.ginRummySavedGame;
    Close();
    // The ended flag selects the ResetScores start, which derives the new match's seed from the
    // saved one. Fixing that seed makes the deal, and so the whole round, repeatable. The edit
    // follows Close so that closing cannot overwrite it.
    record.isGameEnded = true;
    record.gameRandomSeed = kKnockingSeed;
    data.ginRummySavedGame = std::make_shared<GinGameSaveData>(record);
    // Calls from the first match are thrown away, or an old entry could satisfy the search for the
    // round's end below.
    panels.calls.clear();

    GamingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->lastStart(), GamingPanel::TableStart::ResetScores);
    // The deal.
    ASSERT_TRUE(RunUntil([&] { return HumanMayAct(panel) || (gm.GetRound() && gm.GetRound()->IsOver()); }));
    EXPECT_EQ(HandIds(panel->m_ThisPlayerHand.get()).size(), 10u);
    CardTracker* tracker = panel->m_CardTracker.get();
    // That leaves 42, so neither the up-card nor the opponent's cards count as seen at this point.
    EXPECT_EQ(tracker->GetTotalRemainingCards(), 52 - 10) << "the human's hand is seen";

    GreedyPolicy policy;
    GameObject* deck = Named(panel, "Table/DeckRoot/Deck");
    GameObject* pile = Named(panel, "Table/DiscardPile");
    GameObject* knock = Named(panel, "Table/KnockBtn");
    ASSERT_TRUE(deck && pile && knock);
    std::vector<int> thrown;
    bool knocked = false;
    // The guard bounds the loop at 400 human moves, so a game that goes round without ending fails
    // at the check after the loop and does not hang.
    for (int guard = 0; guard < 400 && !gm.GetRound()->IsOver(); ++guard) {
        if (!RunUntil([&] { return HumanMayAct(panel) || gm.GetRound()->IsOver(); })) {
            ADD_FAILURE() << "stalled in phase " << static_cast<int>(gm.gamePhase()) << " after " << guard << " moves";
            break;
        }
        // The wait also ends when the opponent finishes the round. The policy must then not be
        // asked for a move.
        if (gm.GetRound()->IsOver()) break;
        // Choose just names a move. The round changes when the tap below has passed through the
        // panel, so a widget that is not wired up shows as a stall.
        const RoundAction a = policy.Choose(*gm.GetRound(), kHumanSeat);
        switch (a.kind) {
            case RoundActionKind::Pass: ASSERT_TRUE(TestInput::Tap(panel->m_PassBtn->gameObject())); break;
            // Taking the first up-card and drawing from the pile later are different actions in
            // the rules but the same gesture at the table.
            case RoundActionKind::TakeUpCard:
            case RoundActionKind::DrawPile: ASSERT_TRUE(TestInput::Tap(pile)); break;
            case RoundActionKind::DrawStock: ASSERT_TRUE(TestInput::Tap(deck)); break;
            case RoundActionKind::Discard: {
                Card* card = panel->m_ThisPlayerHand->GetCardFromHand(a.card);
                ASSERT_NE(card, nullptr);
                thrown.push_back(a.card);
                // A tap discards; the fan's later cards cover the right part of each card.
                engine::Vector2 point;
                ASSERT_TRUE(VisiblePointOf(card, point));
                TestInput::TapAt(point);
                break;
            }
            case RoundActionKind::Knock:
            case RoundActionKind::Gin:
            case RoundActionKind::BigGin:
                // The three declarations share one button, and the button itself holds which of
                // them it will declare.
                ASSERT_TRUE(knock->activeInHierarchy()) << "the knock button shows when the human may declare";
                ASSERT_TRUE(TestInput::Tap(knock));
                knocked = true;
                break;
        }
        TestInput::RunUntilIdle(0.02f);
        // An empty string means that the rules state is consistent. It is checked after every
        // move, so a failure points at the move that caused it.
        ASSERT_EQ(gm.GetRound()->CheckInvariants(), "");
        // The grid marks the human's throws while they lie on the discard pile.
        if (!gm.GetRound()->IsOver() && !Moving(panel))
            for (engine::Transform* child : panel->m_DiscardPile->transform()->children()) {
                const Card* c = child->gameObject()->GetComponent<Card>();
                // The search goes over the cards now on the pile, so a throw that the opponent has
                // since picked up is left out, even though its id stays in the list.
                if (c && std::find(thrown.begin(), thrown.end(), c->cardID()) != thrown.end()) {
                    EXPECT_TRUE(tracker->HasCardAppeared(c->cardColor, c->cardValue)) << c->cardID();
                }
            }
    }
    ASSERT_TRUE(gm.GetRound()->IsOver());
    EXPECT_TRUE(knocked) << "seed " << kKnockingSeed;
    EXPECT_FALSE(knock->activeSelf()) << "a click hides the button";
    EXPECT_GE(thrown.size(), 1u);
    // Gives the first recorded call that begins with RoundOver, or an empty string while there is
    // none. rfind with position 0 is a prefix test.
    const auto roundOver = [&] {
        for (const std::string& c : panels.calls)
            if (c.rfind("RoundOver", 0) == 0) return c;
        return std::string();
    };
    ASSERT_TRUE(RunUntil([&] { return !roundOver().empty(); }, 10.0f));
    // The word and its space take 10 characters, so 11 cover the prefix and a one-digit win type;
    // whatever follows in the record is not compared.
    EXPECT_EQ(roundOver().substr(0, 11), "RoundOver " + std::to_string(static_cast<int>(WinType::Knock)));
    // The recorder is a local, so the global pointer is cleared before it goes out of scope.
    IMatchPanels::SetCurrent(nullptr);
}

TEST_F(GamingPanelTest, TheSeatWidgetsFollowTheTurnAndShowTheSettledScore) {
    RecordingMatchPanels panels;
    IMatchPanels::SetCurrent(&panels);
    GamingPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    GinGameManager& gm = GinGameManager::S();
    PlayerUI* mine = panel->m_ThisPlayerUI.get();
    PlayerUI* theirs = panel->m_OtherPlayerUI.get();
    ASSERT_TRUE(mine && theirs && mine->m_CurrentTurnIndicator && theirs->m_CurrentTurnIndicator && theirs->m_TurnTimer);
    // The wait ends as soon as there is a round and a current player, without waiting for the
    // deal, so the checks start with the early frames.
    ASSERT_TRUE(RunUntil([&] { return gm.GetRound() && gm.GetCurrentPlayer(); }));
    // The match's players must be tied to this panel's own widgets, otherwise the checks below
    // would watch widgets that the match never updates.
    ASSERT_EQ(gm.GetThisPlayer()->playerUI(), mine);
    ASSERT_EQ(gm.GetOtherPlayer()->playerUI(), theirs);

    // Every frame of the round: the marker is on the current seat only, the computer's timer runs
    // only on its own turn, the human's never.
    bool sawHuman = false, sawBot = false;
    // Holds the first fault found. Later calls of the check return early, so the report names the
    // original cause and not what followed from it.
    std::string fault;
    const auto check = [&] {
        // The marker is judged in the phases where a seat has to act. In other phases, such as the
        // deal or the settlement, the check returns without a verdict.
        const GamePhase phase = gm.gamePhase();
        const bool turnPhase = phase == GamePhase::PassTakeDiscard || phase == GamePhase::TakeStockPile ||
                               phase == GamePhase::TakeCard || phase == GamePhase::Discard;
        if (!fault.empty() || !gm.GetRound() || gm.GetRound()->IsOver() || !turnPhase || !gm.GetCurrentPlayer()) return;
        const bool humanTurn = gm.GetCurrentPlayer() == gm.GetThisPlayer();
        (humanTurn ? sawHuman : sawBot) = true;
        // On the human's turn mine must be lit and theirs dark; on the computer's turn it is the
        // other way round. Both lit or both dark fails in either case.
        if (mine->m_CurrentTurnIndicator->activeSelf() != humanTurn || theirs->m_CurrentTurnIndicator->activeSelf() == humanTurn)
            fault = "turn marker off the current seat";
        else if (theirs->m_TurnTimer->isRunning() && humanTurn)
            fault = "the computer's timer runs on the human's turn";
        else if (mine->m_TurnTimer && mine->m_TurnTimer->isRunning())
            fault = "the human's timer runs";
    };
    // Works like RunUntil but checks the widgets after each frame, so a marker that is wrong for a
    // single frame is still caught.
    const auto stepUntil = [&](auto done) {
        for (float t = 0; t < 30.0f && !done(); t += 0.02f) {
            Engine::Step(0.02f);
            check();
        }
        return done();
    };
    GreedyPolicy policy;
    int moves = 0;
    for (int guard = 0; guard < 400 && !gm.GetRound()->IsOver() && fault.empty(); ++guard) {
        ASSERT_TRUE(stepUntil([&] { return HumanMayAct(panel) || gm.GetRound()->IsOver(); }));
        if (gm.GetRound()->IsOver()) break;
        Player* human = gm.GetThisPlayer();
        const RoundAction a = policy.Choose(*gm.GetRound(), kHumanSeat);
        // The moves go straight to the manager and the player and not through taps, since this
        // test is about the widgets and not the input.
        switch (a.kind) {
            case RoundActionKind::Pass: gm.OnPass(); break;
            case RoundActionKind::TakeUpCard:
            case RoundActionKind::DrawPile: human->TakeDiscardPile(); break;
            case RoundActionKind::DrawStock: human->TakeStockPile(); break;
            case RoundActionKind::Discard: gm.TryDiscardCard(panel->m_ThisPlayerHand->GetCardFromHand(a.card)); break;
            case RoundActionKind::Knock: gm.OnKnock(gm.GetRound()->check.knockScore); break;
            case RoundActionKind::Gin: gm.OnGin(); break;
            case RoundActionKind::BigGin: gm.OnBigGin(); break;
        }
        // Checked again before the next frame, so the marker has to agree with the current seat as
        // soon as the move call returns.
        check();
        ++moves;
    }
    EXPECT_EQ(fault, "");
    // Both seats must have been seen on turn, or the loop could pass without having tested one of
    // them.
    EXPECT_TRUE(sawHuman && sawBot) << sawHuman << sawBot << " moves " << moves;
    ASSERT_TRUE(gm.GetRound()->IsOver());

    // The settlement adds the round's points in the winner's widget; the number shows at the next
    // round's start.
    ASSERT_TRUE(RunUntil([&] { return gm.roundWinner() && gm.roundWinner()->GetScore() > 0; }, 10.0f));
    Player* winner = gm.roundWinner();
    PlayerUI* shown = winner == gm.GetThisPlayer() ? mine : theirs;
    // This is the first round of a new match, so the winner's total equals the round's score and
    // the other seat still has 0.
    EXPECT_EQ(shown->GetScore(), gm.GetRound()->result.score);
    EXPECT_EQ((shown == mine ? theirs : mine)->GetScore(), 0);
    // If this round also decided the match there is no next round to start, and the label check is
    // left out.
    if (gm.gamePhase() != GamePhase::GameEnded) {
        gm.StartNewRoundByGMM();
        EXPECT_EQ(shown->ScoreText()->text(), std::to_string(shown->GetScore()));
    }
    IMatchPanels::SetCurrent(nullptr);
}

}  // namespace
}  // namespace gin
