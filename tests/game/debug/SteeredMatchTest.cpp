// A match through the driver with the steering layer and the computer's brains registered, as the
// game runs it: the first round of a fresh install deals its configured hands with the feeding
// plan made before the first draw; the steering counters travel in the saved match to a new
// process; an undo sends both hands to the steering layer again and puts its turn count back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/random/RandomHelper.h"
#include "engine/base/Random.h"
#include "game/ai/ComputerSeatRegistration.h"
#include "game/cards/Card.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/Hand.h"
#include "game/data/AIDifficultySettings.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/debug/HeadlessTable.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"
#include "game/rules/SeatPolicy.h"
#include "game/steering/GameFlowController.h"
#include "game/steering/GameInterferenceConfigManager.h"
#include "game/steering/GameInterferenceManager.h"
#include "game/steering/MatchSteeringRegistration.h"
#include "support/LogCapture.h"

namespace gin {
namespace {

// A multiset ignores the order in which cards lie in a hand but still counts duplicates, so two
// hands are equal only if they hold the same cards.
std::multiset<int> Keys(const std::vector<CardData>& cards) {
    std::multiset<int> out;
    for (const CardData& c : cards) out.insert(c.GetHashCode());
    return out;
}

// Lets the rules' card lists be compared with the plain card vectors of the configuration and the
// steering layer.
template <int N>
std::multiset<int> Keys(const CardList<N>& cards) {
    return Keys(cards.ToCardData());
}

// Plays a real match through the driver: SetUp starts it with a fixed seed and steps until the
// human may act; after that the tests act for the human while the engine steps move the computer.
class SteeredMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The steering layer has to be registered before the match starts, or the first deal would
        // go past it.
        FreshSteering();
        ASSERT_TRUE(table.Build());
        data.InitWithEmptyData();
        data.reportData = std::make_shared<ReportData>();
        GameData::SetCurrent(&data);
        RegisterComputerSeat();
        gm = &GinGameManager::S();
        GinRummyGameData ids;
        ids.gameRandomSeed = 777;
        gm->StartNewGame(GameType::Round, Bid(0, 0, 100), ids, false);
        // Carries the game through the opening deal, so a test body starts with the human to move
        // and no card in motion.
        RunUntil([&] { return HumanMayAct(); });
    }
    void TearDown() override {
        UnregisterMatchSteering();
        UnregisterComputerSeat();
        GameData::SetCurrent(nullptr);
        gm->ResetForTests();
        engine::Engine::ResetForTests();
        CardsHolder::ResetCardHolder();
        // The difficulty is kept in the preferences, outside the singletons, and would otherwise
        // reach the next test.
        engine::PlayerPrefs::DeleteKey(AIDifficultySettings::PREF_KEY_AI_DIFFICULTY);
    }
    // A new process as far as the steering layer goes: fresh singletons, registered again.
    static void FreshSteering() {
        // The stored key goes first, so the settings reset below cannot find an old difficulty.
        engine::PlayerPrefs::DeleteKey(AIDifficultySettings::PREF_KEY_AI_DIFFICULTY);
        AIDifficultySettings::ResetForTests();
        ClientRemoteConfigMgr::ResetInstance();
        GameInterferenceConfigManager::ResetInstance();
        GameInterferenceManager::ResetInstance();
        GameFlowController::ResetInstance();
        // Two random sources are in use, and both need a fixed seed for the runs to repeat.
        vantor::RandomHelper::setSeed(99);
        engine::Random::InitState(99);
        RegisterMatchSteering();
    }
    // Fetches the controller anew on each call, because `FreshSteering` replaces the instance and
    // a kept reference would not follow.
    static GameFlowController& Flow() { return GameFlowController::S(); }

    bool Moving() const { return gm->CardsInMotion(); }
    // The human may act only when the round's rules and the driver agree: the round runs, it is
    // the human's turn in both, their phases match and no card is moving. An action sent earlier
    // could reach the driver in the middle of an animation.
    bool HumanMayAct() const {
        const Round* r = gm->GetRound();
        return r && !r->IsOver() && r->current == kHumanSeat && gm->IsThisGamePlayer() && gm->gamePhase() == r->phase &&
               !Moving();
    }
    template <class F>
    void RunUntil(F done, float limit = 120.0f) {
        // Fails the test itself if the condition does not hold within `limit` game seconds, so
        // callers need not check a result.
        for (float t = 0; t < limit && !done(); t += 0.02f) engine::Engine::Step(0.02f);
        ASSERT_TRUE(done());
    }
    // Turns an action chosen by the rules into the driver call for it. Taking the first up-card
    // and drawing from the pile are separate kinds in the rules but the same call here.
    void Act(const RoundAction& a) {
        Player* human = gm->GetThisPlayer();
        switch (a.kind) {
            case RoundActionKind::Pass: gm->OnPass(); break;
            case RoundActionKind::TakeUpCard:
            case RoundActionKind::DrawPile: human->TakeDiscardPile(); break;
            case RoundActionKind::DrawStock: human->TakeStockPile(); break;
            case RoundActionKind::Discard: gm->TryDiscardCard(table.humanHand->GetCardFromHand(a.card)); break;
            case RoundActionKind::Knock: gm->OnKnock(gm->GetRound()->check.knockScore); break;
            case RoundActionKind::Gin: gm->OnGin(); break;
            case RoundActionKind::BigGin: gm->OnBigGin(); break;
        }
    }
    // Plays the running round to its end with the greedy policy, then waits for the next deal.
    void PlayRoundToTheNextDeal() {
        GreedyPolicy policy;
        // Each deal has its own seed, so a changed seed is how the next round is told from the
        // finished one.
        const int seed = gm->GetRound()->seed;
        // The guard allows 40000 steps of 0.02 s, 800 game seconds, so a stuck round ends in a
        // failure and not in an endless loop.
        for (int guard = 0; guard < 40000 && !gm->GetRound()->IsOver(); ++guard) {
            if (HumanMayAct()) Act(policy.Choose(*gm->GetRound(), kHumanSeat));
            engine::Engine::Step(0.02f);
        }
        ASSERT_TRUE(gm->GetRound()->IsOver());
        RunUntil([&] { return gm->GetRound()->seed != seed && HumanMayAct(); });
    }

    HeadlessTable table;
    GameData data;
    GinGameManager* gm = nullptr;
};

TEST_F(SteeredMatchTest, TheFirstRoundDealsItsConfiguredHandsWithThePlanReadyBeforeTheFirstDraw) {
    ASSERT_TRUE(IMatchSteering::IsRegistered());
    // Rounds are counted from 1, and the running one is included, so the first deal uses the
    // configuration of round 1.
    EXPECT_EQ(Flow().totalRoundsCount, 1);
    const auto cfg = GameInterferenceConfigManager::S().GetRoundConfig(1);
    ASSERT_NE(cfg, nullptr);
    const Round& r = *gm->GetRound();
    EXPECT_EQ(Keys(r.hands[kHumanSeat]), Keys(GameInterferenceConfigManager::ParseHandCards(cfg->playerHandCards)));
    // The computer's hand and the up-card are optional in the configuration, so they are compared
    // only when given.
    if (!cfg->aiHandCards.empty()) {
        EXPECT_EQ(Keys(r.hands[kComputerSeat]), Keys(GameInterferenceConfigManager::ParseHandCards(cfg->aiHandCards)));
    }
    if (const auto up = GameInterferenceConfigManager::ParseCard(cfg->firstDiscardCard)) {
        EXPECT_EQ(CardDataOfId(r.PileTop()), *up);
    }
    // The steering layer knows both dealt hands and has planned the target's feeding already.
    const GameInterferenceManager& executor = GameInterferenceManager::S();
    EXPECT_EQ(Keys(executor.currentPlayerHand), Keys(r.hands[kHumanSeat]));
    EXPECT_EQ(Keys(executor.currentAIHand), Keys(r.hands[kComputerSeat]));
    EXPECT_TRUE(executor.isInterferenceEnabled);
    EXPECT_EQ(executor.targetWinnerIsPlayer, cfg->winner == 0);
    // A `winner` of 0 means the player. The feeding plan belongs to the side meant to win, so only
    // that side's plan is required.
    EXPECT_TRUE((cfg->winner == 0 ? executor.playerFeedingPlan : executor.aiFeedingPlan).has_value());
}

TEST_F(SteeredMatchTest, TheSteeringCountersTravelWithTheSavedMatch) {
    PlayRoundToTheNextDeal();
    PlayRoundToTheNextDeal();
    GameFlowController& before = Flow();
    // Two rounds are finished and the third is dealt, and the count includes the running one: 3.
    ASSERT_EQ(before.totalRoundsCount, 3);
    // The defaulted comparison covers each field, so a single check finds a counter that was lost
    // or swapped.
    struct Counters {
        int total, wins, games, inGame, streakWins, streakLosses, postRounds, postWins, turn;
        InterferenceSourceType source;
        bool enabled, targetPlayer;
        bool operator==(const Counters&) const = default;
    };
    auto read = [](GameFlowController& f) {
        return Counters{f.totalRoundsCount, f.playerWinCount, f.currentGameNumber, f.roundsInCurrentGame,
                        f.consecutiveRoundWins, f.consecutiveRoundLosses, f.postTutorialRoundsPlayed,
                        f.postTutorialRoundWins, f.GetCurrentTurn(), f.GetCurrentInterferenceSourceType(),
                        f.GetIsInterferenceEnabled(), f.GetTargetWinnerIsPlayer()};
    };
    // A copy by value, since `before` must not be used once `FreshSteering` has replaced the
    // controller.
    const Counters saved = read(before);
    gm->SaveGameState();
    // Passing the record through JSON keeps only what is really saved, and the restored match
    // shares no object with the old one.
    json_fields::Json j = *data.ginRummySavedGame;
    auto record = std::make_shared<GinGameSaveData>();
    from_json(j, *record);
    EXPECT_EQ(record->totalRoundsPlayed, 3);
    EXPECT_EQ(record->winByPlayer, saved.wins);

    // A new process: the steering layer starts from scratch and reads the counters from the record.
    gm->ResetForTests();
    // Registered again before the record is opened, so that the restore finds a steering layer to
    // give the counters to.
    FreshSteering();
    ASSERT_TRUE(table.Build());
    data.ginRummySavedGame = record;
    gm->OpenTableFromSave(100);
    // Read before any engine step: the counters have to be back as soon as the call returns, while
    // the hands follow later.
    EXPECT_EQ(read(Flow()), saved);
    // The second stage of the restore, 0.1 s later, sends both hands.
    engine::Engine::StepSeconds(0.3f, 0.02f);
    RunUntil([&] { return HumanMayAct(); });
    EXPECT_EQ(Keys(GameInterferenceManager::S().currentPlayerHand), Keys(gm->GetRound()->hands[kHumanSeat]));
    EXPECT_EQ(Keys(GameInterferenceManager::S().currentAIHand), Keys(gm->GetRound()->hands[kComputerSeat]));
    // The restored round goes on and ends, and the counters move on from the saved ones.
    PlayRoundToTheNextDeal();
    EXPECT_EQ(Flow().totalRoundsCount, 4);
}

TEST_F(SteeredMatchTest, UndoSendsBothHandsAgainAndPutsTheTurnBack) {
    // The human takes the up-card and throws another card; the computer replies, which completes a
    // pair of turns.
    const int turnBefore = Flow().GetCurrentTurn();
    // A null result would mean that the up-card could not be taken, and the rest of the test would
    // make no sense.
    ASSERT_NE(gm->GetThisPlayer()->TakeDiscardPile(), nullptr);
    RunUntil([&] { return !Moving() && gm->gamePhase() == GamePhase::Discard; });
    // A full copy, because the driver's round moves on with the discard and the computer's reply.
    const Round atDiscard = *gm->GetRound();
    // The card just taken from the pile may not be thrown back in the same turn, so the second
    // card is used when the first is the forbidden one.
    const CardId forbidden = atDiscard.ForbiddenDiscard();
    const CardId throwAway = atDiscard.hands[0][0] == forbidden ? atDiscard.hands[0][1] : atDiscard.hands[0][0];
    gm->TryDiscardCard(table.humanHand->GetCardFromHand(throwAway));
    RunUntil([&] { return HumanMayAct() || gm->GetRound()->IsOver(); });
    // If the computer declares in its reply, there is no open turn to undo, so the test is skipped
    // and not failed.
    if (gm->GetRound()->IsOver()) GTEST_SKIP() << "the computer declared at once";
    EXPECT_EQ(Flow().GetCurrentTurn(), turnBefore + 1);

    ASSERT_TRUE(gm->ExecuteUndo());
    EXPECT_EQ(Flow().GetCurrentTurn(), turnBefore) << "the turn count of the undone discard";
    const Round& back = *gm->GetRound();
    EXPECT_EQ(back.hands[kHumanSeat], atDiscard.hands[kHumanSeat]);
    const GameInterferenceManager& executor = GameInterferenceManager::S();
    // The undo changed both hands in the round; the steering layer's own copies have to follow, or
    // it would steer by cards that are no longer held.
    EXPECT_EQ(Keys(executor.currentPlayerHand), Keys(back.hands[kHumanSeat]));
    EXPECT_EQ(Keys(executor.currentAIHand), Keys(back.hands[kComputerSeat]));
}

#ifdef GIN_DEVELOPER_OPERATIONS
TEST_F(SteeredMatchTest, TheCheatForwardsReachTheControllerThroughTheSteeringLayer) {
    const int rounds = Flow().totalRoundsCount;
    // At least one round is needed so that a win count of `rounds` differs from 0, which the last
    // step relies on.
    ASSERT_GE(rounds, 1);
    gm->SetPlayerWinCount(rounds);
    EXPECT_EQ(Flow().GetPlayerWinCount(), rounds);
    // The win count may run from 0 to the number of rounds. With one round played, -1 and 2 lie
    // just outside, and both have to leave the count at 1.
    for (int bad : {-1, rounds + 1}) {
        gm->SetPlayerWinCount(bad);
        EXPECT_EQ(Flow().GetPlayerWinCount(), rounds) << bad;
    }
    {
        // The inner block limits the capture to this one call.
        testsupport::LogCapture log;
        gm->PrintGameFlowStatus();
        bool printed = false;
        for (const auto& e : log.entries()) printed = printed || e.text.find("[GameFlowController]") != std::string::npos;
        EXPECT_TRUE(printed);
    }
    // Without the steering layer the driver's forwards do nothing.
    UnregisterMatchSteering();
    // 0 is a valid count, so the old value can remain only because the call never reached the
    // controller.
    gm->SetPlayerWinCount(0);
    EXPECT_EQ(Flow().GetPlayerWinCount(), rounds);
}
#endif

}  // namespace
}  // namespace gin
