// A whole match on the real gaming panel and the real result panels, played to the game end panel
// by injected input only: the human draws by tapping the stock or the pile, discards by dragging
// a card onto the pile or by tapping it, knocks with the knock button, and moves on from the
// round result and tie panels with their buttons; the computer plays its own seat. Time jumps
// to the next due tween, wait or invoke while nobody is to act.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestInput.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/sdk/ads/AdsPlayMgr.h"
#include "framework/ui/UIMgr.h"
#include "game/cards/Card.h"
#include "game/cards/CardComponents.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/data/GameData.h"
#include "game/data/GameplayMgr.h"
#include "game/data/UIDataModule.h"
#include "game/data/UIID.h"
#include "game/match/GinGameManager.h"
#include "game/match/MatchPanels.h"
#include "game/match/Player.h"
#include "game/rules/SeatPolicy.h"
#include "game/ui/match/GameEndPanel.h"
#include "game/ui/match/GamingPanel.h"
#include "game/ui/match/MatchPanelsUI.h"
#include "game/ui/match/ResultPanelServices.h"
#include "game/ui/match/RoundResultPanel.h"
#include "game/ui/match/TableComponents.h"
#include "tests/game/ui/match/PackagedTableKit.h"
#include "support/FanPoints.h"

namespace gin {
namespace {

using engine::Engine;
using engine::GameObject;
using engine::TestInput;

// The saved match seed; the new match after it plays with this seed raised by 100000.
constexpr int kMatchSeed = 4;

// Plays a match in one loop that looks at the open panels, then at whose turn it is, and either
// injects one input or lets time pass. A GreedyPolicy picks the human's move from the live round,
// but the test only turns that move into a tap or drag; the game itself has to carry it out. The
// helpers decide when the human may act and how far each time step goes. The match, the panels and
// the preferences are shared state, so TearDown resets the discard setting and takes the panels
// down before the table.
class WholeMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        tabletest::StartPackagedTable(data);
        InstallMatchPanels();
        vantor::AdsPlayMgr::S().grantRewards = false;
    }
    void TearDown() override {
        engine::PlayerPrefs::SetInt(GameplayMgr::kUseClickToDiscardKey, 0);
        UninstallMatchPanels();
        tabletest::StopPackagedTable();
    }

    GamingPanel* OpenTable() { return tabletest::OpenGamingPanel(); }
    template <class P>
    static P* Panel(UIID id) {
        vantor::UIMgr* mgr = vantor::UIMgr::Current();
        // Null without a manager or when the panel is of another type. Being found does not mean
        // being open, so callers also ask IsOpen.
        return mgr ? dynamic_cast<P*>(mgr->FindPanel(id)) : nullptr;
    }
    static bool IsOpen(UIID id) {
        vantor::UIMgr* mgr = vantor::UIMgr::Current();
        if (!mgr) return false;
        for (auto* info : mgr->activePanelInfoList())
            if (info->isReady() && info->uiID() == static_cast<int>(id)) return true;
        return false;
    }
    GameObject* Named(GamingPanel* panel, const std::string& path) const { return tabletest::Named(panel, path); }
    static bool Moving(const GamingPanel*) { return GinGameManager::S().CardsInMotion(); }
    static bool ResultPanelOpen() {
        return IsOpen(UIID::RoundOverPanel) || IsOpen(UIID::RoundResultPanel) || IsOpen(UIID::TiePanel) ||
               IsOpen(UIID::GameEndPanel) || IsOpen(UIID::BeforeGamingPanel);
    }
    static bool HumanMayAct(const GamingPanel* panel) {
        GinGameManager& gm = GinGameManager::S();
        const Round* r = gm.GetRound();
        // The round must exist before its fields are read. The manager's phase must equal the
        // round's, so that the table has caught up with the rules, and cards, injected input and
        // result panels must all be out of the way; otherwise a tap could go astray.
        return r && !r->IsOver() && r->current == kHumanSeat && gm.IsThisGamePlayer() && gm.gamePhase() == r->phase &&
               !Moving(panel) && !TestInput::busy() && !ResultPanelOpen();
    }
    // One step: to the next due tween, wait or invoke, within a frame and a quarter second.
    static void Advance() {
        const double due = engine::Tweens::NextDueIn();
        // Something due in 0.004 seconds still gets a full frame, and a wait of 3 seconds is
        // crossed in steps of 0.25. With nothing due the step is 0.25 as well.
        const float dt = std::isfinite(due) ? std::clamp(static_cast<float>(due), 1.0f / 60.0f, 0.25f) : 0.25f;
        Engine::Step(dt);
    }
    template <class F>
    static bool RunUntil(F done, float limit) {
        // The limit counts each step as one frame, however far Advance jumped: 30 allows about
        // 1800 steps, which can cover up to 450 seconds of game time. The condition is asked once
        // more at the end, so success on the last step still counts.
        for (float t = 0; t < limit && !done(); t += 1.0f / 60.0f) Advance();
        return done();
    }
    // A screen point on the part of a hand card that the next card of the fan leaves visible.
    static bool VisiblePointOf(const Card* card, engine::Vector2& point) {
        return testsupport::VisiblePointOfFanChild(card->gameObject(), point);
    }

    GameData data;
};

TEST_F(WholeMatchTest, AMatchPlaysToTheGameEndPanelByInjectedInputOnTheRealPanels) {
    GinGameManager& gm = GinGameManager::S();
    // A saved match that has ended: the panel starts a new one with a known seed.
    ASSERT_NE(OpenTable(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return gm.GetRound() && gm.CanSaveGameData() && gm.IsValidGamePhase(gm.gamePhase()); }, 30.0f));
    gm.SaveGameState();
    // A copy of a save the game wrote itself, so only the ended flag and the seed need to be
    // changed below.
    GinGameSaveData record = *data.ginRummySavedGame;
    vantor::UIMgr::S()->ClosePanelAsUIID(UIID::GamingPanel);
    // Gives the closing panel frames to go away before its seats are checked and the manager and
    // card holder are reset for the second opening.
    Engine::StepFrames(2);
    EXPECT_EQ(ISeatViews::Current().OpenBubble(true), nullptr) << "the closed panel's seats are gone";
    gm.ResetForTests();
    CardsHolder::ResetCardHolder();
    record.isGameEnded = true;
    // With 4 saved as the ended match's seed, the new match plays with 100004.
    record.gameRandomSeed = kMatchSeed;
    data.ginRummySavedGame = std::make_shared<GinGameSaveData>(record);

    GamingPanel* panel = OpenTable();
    ASSERT_NE(panel, nullptr);
    // Shows that the ended save led to a new match with fresh scores rather than to a resumed one.
    ASSERT_EQ(panel->lastStart(), GamingPanel::TableStart::ResetScores);
    GameObject* deck = Named(panel, "Table/DeckRoot/Deck");
    GameObject* pile = Named(panel, "Table/DiscardPile");
    GameObject* knock = Named(panel, "Table/KnockBtn");
    ASSERT_TRUE(deck && pile && knock);

    GreedyPolicy policy;
    std::vector<std::string> panelsSeen;
    int drags = 0, taps = 0, knocks = 0, rounds = 0, bubblesSeen = 0;
    // Kept only for comparing addresses, so that a panel still closing is not tapped a second
    // time.
    const void* tappedResult = nullptr;
    const void* tappedTie = nullptr;
    float resultOpenFor = 0.0f;
    bool lastByDrag = false;
    const auto note = [&](const char* name) {
        // The loop sees an open panel on many passes; only a change of name adds an entry, so
        // thirty passes of "RoundOver" followed by "RoundResult" give two.
        if (panelsSeen.empty() || panelsSeen.back() != name) panelsSeen.push_back(name);
    };
    // The bound turns a stuck match into a failure at the check after the loop, which prints the
    // panels seen.
    for (int guard = 0; guard < 200000 && !IsOpen(UIID::GameEndPanel); ++guard) {
        if (IsOpen(UIID::RoundOverPanel)) note("RoundOver");
        if (auto* result = Panel<RoundResultPanel>(UIID::RoundResultPanel); result && IsOpen(UIID::RoundResultPanel)) {
            note("RoundResult");
            if (result != tappedResult) {
                // Into the count, then the next-round button.
                resultOpenFor += 1.0f / 60.0f;
                // About 48 frames must pass before the tap.
                if (resultOpenFor > 0.8f) {
                    ASSERT_TRUE(TestInput::Tap(result->m_NextGameBtn->gameObject()));
                    TestInput::RunUntilIdle(1.0f / 60.0f);
                    tappedResult = result;
                    resultOpenFor = 0.0f;
                    ++rounds;
                    continue;
                }
            }
            // A fixed frame instead of Advance, because resultOpenFor adds exactly 1/60 per pass
            // and has to match the game time.
            Engine::Step(1.0f / 60.0f);
            continue;
        }
        // Once tapped, a tie panel that is still open falls through to HumanMayAct, which refuses
        // while it is open, so time simply advances.
        if (auto* tie = Panel<TiePanel>(UIID::TiePanel); tie && IsOpen(UIID::TiePanel) && tie != tappedTie) {
            note("Tie");
            ASSERT_TRUE(TestInput::Tap(tie->m_CloseBtn->gameObject()));
            TestInput::RunUntilIdle(1.0f / 60.0f);
            tappedTie = tie;
            ++rounds;
            continue;
        }
        if (!HumanMayAct(panel)) {
            Advance();
            continue;
        }
        const RoundAction a = policy.Choose(*gm.GetRound(), kHumanSeat);
        switch (a.kind) {
            case RoundActionKind::Pass: ASSERT_TRUE(TestInput::Tap(panel->m_PassBtn->gameObject())); break;
            case RoundActionKind::TakeUpCard:
            case RoundActionKind::DrawPile: ASSERT_TRUE(TestInput::Tap(pile)); break;
            case RoundActionKind::DrawStock: ASSERT_TRUE(TestInput::Tap(deck)); break;
            case RoundActionKind::Discard: {
                Card* card = panel->m_ThisPlayerHand->GetCardFromHand(a.card);
                ASSERT_NE(card, nullptr);
                engine::Vector2 from, to;
                // Cards in the fan overlap, so a point chosen without regard to that could hit the
                // neighbour instead.
                ASSERT_TRUE(VisiblePointOf(card, from));
                // Every other throw by drag and drop (the drag setting), the others by a tap.
                const bool byDrag = (drags + taps) % 2 == 0;
                lastByDrag = byDrag;
                // The setting has to match the gesture: 1 goes with the drag, 0 with the tap.
                engine::PlayerPrefs::SetInt(GameplayMgr::kUseClickToDiscardKey, byDrag ? 1 : 0);
                if (byDrag) {
                    ASSERT_TRUE(TestInput::ScreenPointOf(pile, to));
                    TestInput::DragAlong({from, to});
                    ++drags;
                } else {
                    TestInput::TapAt(from);
                    ++taps;
                }
                break;
            }
            case RoundActionKind::Knock:
            case RoundActionKind::Gin:
            case RoundActionKind::BigGin:
                ASSERT_TRUE(knock->activeInHierarchy()) << "the knock button shows when the human may declare";
                ASSERT_TRUE(TestInput::Tap(knock));
                ++knocks;
                break;
        }
        // Hand size and phase are noted before RunUntilIdle steps the frames that play the input
        // out.
        const int handBefore = static_cast<int>(gm.GetRound()->hands[kHumanSeat].size());
        const GamePhase phaseBefore = gm.gamePhase();
        TestInput::RunUntilIdle(1.0f / 60.0f);
        // Checked after every input, so a broken round stops the test at the move that broke it.
        ASSERT_EQ(gm.GetRound()->CheckInvariants(), "");
        if (a.kind == RoundActionKind::Knock || a.kind == RoundActionKind::Gin || a.kind == RoundActionKind::BigGin) {
            // The declaration's bubble shows on the human's seat through the seat views.
            if (ISeatViews::Current().OpenBubble(true)) ++bubblesSeen;
        } else if (a.kind == RoundActionKind::Discard) {
            // Any one sign is enough: the round ended, the phase moved on, or the hand shrank, say
            // from 11 cards to 10. A throw that was ignored shows none of them.
            EXPECT_TRUE(gm.GetRound()->IsOver() || gm.gamePhase() != phaseBefore ||
                        static_cast<int>(gm.GetRound()->hands[kHumanSeat].size()) < handBefore)
                << "the throw was taken; by drag " << lastByDrag << ", shell " << (GameplayMgr::S() != nullptr)
                << ", quit " << vantor::MonoSingleton::isApplicationQuit();
        }
    }
    ASSERT_TRUE(IsOpen(UIID::GameEndPanel)) << testing::PrintToString(panelsSeen);
    // Either seat may win; the match must have ended because a score reached 100.
    EXPECT_TRUE(gm.GetThisPlayer()->GetScore() >= 100 || gm.GetOtherPlayer()->GetScore() >= 100)
        << gm.GetThisPlayer()->GetScore() << " : " << gm.GetOtherPlayer()->GetScore();
    EXPECT_GE(rounds, 1) << "at least one round went on to the next";
    EXPECT_GE(drags, 1);
    EXPECT_GE(taps, 1);
    EXPECT_GE(knocks, 1) << "seed " << kMatchSeed;
    // Every declaration must have shown its bubble, with none missed.
    EXPECT_EQ(bubblesSeen, knocks);
    ASSERT_FALSE(panelsSeen.empty());
    EXPECT_EQ(panelsSeen.front(), "RoundOver");
    EXPECT_NE(std::find(panelsSeen.begin(), panelsSeen.end(), "RoundResult"), panelsSeen.end());
}

}  // namespace
}  // namespace gin
