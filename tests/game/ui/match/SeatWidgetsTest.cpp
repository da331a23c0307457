// The seats and their widgets: each seat finds its own widget by the scene object's name, the
// computer's turn timer counts and acts for its seat only, the score lives in the widget, and a
// seat without a widget plays on its own.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/cards/Hand.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"
#include "game/ui/match/PlayerUI.h"
#include "tests/game/cards/TableTestKit.h"

namespace gin {
namespace {

using namespace engine;

// A computer seat that counts its time-outs instead of playing.
class CountingComputerSeat : public GreedyComputerSeat {
public:
    using GreedyComputerSeat::GreedyComputerSeat;
    void PerformAction() override { ++timeOuts; }
    int timeOuts = 0;
};

class CountingHumanSeat : public Player {
public:
    using Player::Player;
    void PerformAction() override { ++timeOuts; }
    int timeOuts = 0;
};

class SeatWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        ITableDriver::SetCurrent(&driver);
        ITableDriver::OnGameFinishedCB.Clear();
    }
    void TearDown() override {
        ITableDriver::OnGameFinishedCB.Clear();
        ITableDriver::SetCurrent(nullptr);
        Engine::ResetForTests();
    }
    // A seat widget as the table has it: a turn marker, a score text and a timer bar.
    static PlayerUI* MakeWidget(const std::string& name, bool human) {
        GameObject* seat = GameObject::CreateWith<RectTransform>(name);
        GameObject* bar = GameObject::CreateWith<RectTransform>("Timer", seat->transform());
        auto* timer = bar->AddComponent<TurnTimer>();
        timer->m_CanvasGroup = bar->AddComponent<CanvasGroup>();
        timer->m_Slider = bar->AddComponent<Slider>();
        auto* ui = seat->AddComponent<PlayerUI>();
        ui->m_CurrentTurnIndicator = GameObject::CreateWith<RectTransform>("Turn", seat->transform());
        ui->m_ScoreText = GameObject::CreateWith<RectTransform>("Score", seat->transform())->AddComponent<Text>();
        ui->Init(human);
        return ui;
    }

    tabletest::FakeDriver driver;
};

TEST_F(SeatWidgetsTest, EachSeatBindsItsOwnWidgetAndOnlyTheComputersTimerActs) {
    PlayerUI* mine = MakeWidget("PlayerUI", true);
    PlayerUI* theirs = MakeWidget("EnemyUI", false);
    mine->score = 40;
    theirs->score = 25;
    CountingHumanSeat human(nullptr, nullptr);
    CountingComputerSeat bot(nullptr, nullptr);
    human.InitPlayerUI();
    bot.InitPlayerUI();
    ASSERT_EQ(human.playerUI(), mine);
    ASSERT_EQ(bot.playerUI(), theirs);
    EXPECT_EQ(mine->score, 0) << "binding starts the score at 0";
    EXPECT_EQ(theirs->score, 0);
    EXPECT_EQ(theirs->ScoreText()->text(), "0");
    EXPECT_TRUE(static_cast<bool>(mine->m_TurnTimer->OnTimerIsEndingCB)) << "the human's ending stretch shakes the piles";
    EXPECT_FALSE(static_cast<bool>(theirs->m_TurnTimer->OnTimerIsEndingCB));

    // Both timers started: only the computer's counts down and acts, once, after 3 s.
    human.StartTimer();
    bot.StartTimer();
    Engine::StepSeconds(2.8f, 0.05f);
    EXPECT_EQ(bot.timeOuts, 0);
    EXPECT_FALSE(bot.TimeIsOver());
    Engine::StepSeconds(0.4f, 0.05f);
    EXPECT_EQ(bot.timeOuts, 1);
    EXPECT_TRUE(bot.TimeIsOver());
    EXPECT_FALSE(mine->m_TurnTimer->isRunning());
    EXPECT_FALSE(human.TimeIsOver());
    Engine::StepSeconds(3.5f, 0.05f);
    EXPECT_EQ(bot.timeOuts, 1);
    EXPECT_EQ(human.timeOuts, 0);

    // A restart gives the full time again; a stop keeps the seat from acting.
    bot.StartTimer();
    EXPECT_FALSE(bot.TimeIsOver());
    Engine::StepSeconds(2.0f, 0.05f);
    bot.StopTimer();
    Engine::StepSeconds(2.0f, 0.05f);
    EXPECT_EQ(bot.timeOuts, 1);

    // The marker and the score go to the seat's own widget.
    bot.SetCurrentTurn(true);
    human.SetCurrentTurn(false);
    EXPECT_TRUE(theirs->m_CurrentTurnIndicator->activeSelf());
    EXPECT_FALSE(mine->m_CurrentTurnIndicator->activeSelf());
    bot.AddScore(31, false);
    EXPECT_EQ(bot.GetScore(), 31);
    EXPECT_EQ(theirs->GetScore(), 31);
    EXPECT_EQ(theirs->ScoreText()->text(), "0") << "the number shows at the next refresh";
    bot.ResetState();
    EXPECT_EQ(theirs->ScoreText()->text(), "31");
    human.AddScore(12, true);
    EXPECT_EQ(mine->ScoreText()->text(), "12");
    EXPECT_EQ(theirs->GetScore(), 31);
}

TEST_F(SeatWidgetsTest, ASeatWithoutWidgetKeepsItsScoreAndNeverTimesOut) {
    // No scene objects: the seats play on their own.
    CountingComputerSeat bot(nullptr, nullptr);
    bot.InitPlayerUI();
    EXPECT_EQ(bot.playerUI(), nullptr);
    bot.AddScore(20, true);
    bot.AddScore(5, false);
    bot.StartTimer();
    Engine::StepSeconds(4.0f, 0.05f);
    EXPECT_EQ(bot.GetScore(), 25);
    EXPECT_FALSE(bot.TimeIsOver());
    EXPECT_EQ(bot.timeOuts, 0);
    bot.ResetScore();
    EXPECT_EQ(bot.GetScore(), 0);

    // A widget destroyed under a bound seat: the seat goes on with the score it kept.
    PlayerUI* theirs = MakeWidget("EnemyUI", false);
    CountingComputerSeat bound(nullptr, nullptr);
    bound.InitPlayerUI();
    ASSERT_EQ(bound.playerUI(), theirs);
    bound.AddScore(14, true);
    Object::Destroy(theirs->gameObject());
    Engine::StepFrames(1);
    EXPECT_EQ(bound.playerUI(), nullptr);
    EXPECT_EQ(bound.GetScore(), 14);
    bound.StartTimer();
    EXPECT_FALSE(bound.TimeIsOver());
}

TEST_F(SeatWidgetsTest, AWidgetLeftRunningByAGoneSeatDoesNotCallIt) {
    PlayerUI* theirs = MakeWidget("EnemyUI", false);
    {
        CountingComputerSeat gone(nullptr, nullptr);
        gone.InitPlayerUI();
        gone.StartTimer();
    }
    // The seat is destroyed with its timer still running: the time-out must find nothing to call.
    Engine::StepSeconds(3.5f, 0.05f);
    EXPECT_TRUE(theirs->TimeIsOver());
}

TEST_F(SeatWidgetsTest, ATimeOutOutsideATurnPhaseLeavesTheHandUsable) {
    GinGameManager& gm = GinGameManager::S();
    gm.ResetForTests();
    GameObject* go = GameObject::CreateWith<RectTransform>("Hand");
    CanvasGroup* cg = go->AddComponent<CanvasGroup>();
    Hand* hand = go->AddComponent<Hand>();
    hand->DropZone::Init();
    Player seat(nullptr, nullptr);
    seat.set_myHand(hand);

    // The round has just ended: nothing to act on, so the hand is not locked.
    gm.set_gamePhase(GamePhase::RoundEnded);
    seat.PerformAction();
    EXPECT_TRUE(cg->blocksRaycasts());
    // In a turn phase the time-out locks the hand until its action runs.
    gm.set_gamePhase(GamePhase::Discard);
    seat.PerformAction();
    EXPECT_FALSE(cg->blocksRaycasts());
    gm.ResetForTests();
}

}  // namespace
}  // namespace gin
