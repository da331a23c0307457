// A whole turn of a seeded round on the headless table, with the real match driver and seats:
// the deal into both hands, a draw by tap on the stock, and a discard dragged onto the pile.
#include <cmath>
#include <utility>

#include "game/ai/AIPlayer.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"
#include "tests/game/match/StockTestKit.h"

namespace gin::tabletest {
namespace {

// The fixture adds the match driver and its two seats to the table of the stock fixture. The
// driver owns the seats, since AddPlayer takes each one as a unique_ptr and hands back a raw
// pointer; the fixture's gm, me and ai own nothing.
class RoundFlowTest : public StockTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the deck, the pile and both hands used below
        // are its objects.
        StockTest::SetUp();
        // The stock and the pile answer taps and drops.
        deck->gameObject()->AddComponent<Image>();
        gm = &GinGameManager::ResetInstance();
        // The rest of the fixture works only if the fresh driver is also the one reached through
        // ITableDriver::Current(), so a mismatch stops the set-up here.
        ASSERT_EQ(ITableDriver::Current(), gm);
        me = gm->AddPlayer(std::make_unique<Player>(deck, pile));
        ai = gm->AddPlayer(std::make_unique<AIPlayer>(deck, pile));
        me->set_name("me");
        humanHand->set_playerOfThisHand(me);
        botHand->set_playerOfThisHand(ai);
        gm->InitGameData(humanHand, botHand, deck, pile, nullptr);
        // The finish callback only counts, so a completed move does not bring the next phase with
        // it: each test sets the phase it needs by hand.
        me->OnFinishMoveCB = [this] { ++phaseAdvances; };
        humanHand->RegisterCardDealtCallback(&deck->OnCardDealtCB);
        botHand->RegisterCardDealtCallback(&deck->OnCardDealtCB);
        steering.withManager = false;
    }
    void TearDown() override {
        // The driver is unset before the base class takes the table down, so code that runs during
        // that step finds no current driver.
        ITableDriver::SetCurrent(nullptr);
        StockTest::TearDown();
    }

    // The start of a round as the match driver runs it: pile back, seeded stock, cards reset, deal.
    void StartRound() {
        pile->ClearDiscardPile();
        // The seed is advanced before it is used: a test that sets gameRandomSeed to 2024 plays
        // its round with 2024 + kRoundSeedStep, not with 2024 itself.
        const int seed = gm->AdvanceRoundSeed();
        // A failed ASSERT leaves StartRound alone, not the calling test, which goes on after the
        // call.
        ASSERT_TRUE(deck->ResetState(seed));
        gm->ResetResettables();
        gm->set_gamePhase(GamePhase::CardsDealing);
        deck->DealCards({humanHand, botHand});
        // The dealt cards reach the hands over time, so game time has to run on before a test may
        // count ten cards in each.
        Settle(8.0f);
    }

    GinGameManager* gm = nullptr;
    Player* me = nullptr;
    Player* ai = nullptr;
    int phaseAdvances = 0;
};

TEST_F(RoundFlowTest, SeededRoundIsDealtDrawnAndDiscardedByDragAndDrop) {
    gm->gameData.gameRandomSeed = 2024;
    StartRound();
    ASSERT_EQ(humanHand->GetCardsFromZone().size(), 10u);
    ASSERT_EQ(botHand->GetCardsFromZone().size(), 10u);
    ASSERT_NE(pile->GetTopCard(), nullptr);
    EXPECT_TRUE(gm->CanSaveGameData());
    EXPECT_EQ(deck->currentSeed(), 2024 + GinGameManager::kRoundSeedStep);

    // The human's draw: a tap on the stock.
    gm->set_currentPlayer(me);
    gm->set_gamePhase(GamePhase::TakeCard);
    // The expected card is read before the tap, because the draw takes it off the front of the
    // stock.
    Card* expected = CardsHolder::GetFirstAvailableCardFromDeck(deck->transform());
    ASSERT_TRUE(TestInput::Tap(deck->gameObject()));
    // This delivers the tap without waiting for the card's flight, which is why the seat is still
    // in action here and free only after Settle.
    TestInput::RunUntilIdle();
    EXPECT_TRUE(me->inAction()) << "the drawn card is still flying";
    Settle();
    EXPECT_FALSE(me->inAction());
    EXPECT_EQ(phaseAdvances, 1);
    EXPECT_EQ(me->cardOnAction(), expected);
    EXPECT_TRUE(me->LastCardTakenFromDeck());
    EXPECT_EQ(humanHand->GetCardsFromZone().size(), 11u);
    // Of 52 cards, 20 were dealt and 1 turned up, which leaves 31; the draw makes it 30.
    EXPECT_EQ(deck->GetRemainingCardsNumber(), 30);
    EXPECT_FALSE(deck->lockTakeCard) << "the finished move unlocks both piles";
    EXPECT_FALSE(pile->lockTakeCard);

    // The discard: a drag of a loose card onto the pile.
    gm->set_gamePhase(GamePhase::Discard);
    pile->SetDropAreaExpanded(true);
    // The fan overlaps: the last card is the one whole on screen.
    Card* thrown = humanHand->GetCardsFromZone().back();
    ASSERT_TRUE(TestInput::Drag(thrown->gameObject(), pile->gameObject()));
    TestInput::RunUntilIdle();
    Settle();
    EXPECT_EQ(pile->GetTopCard(), thrown);
    // The pile holds the up-card of the deal and the card just thrown.
    EXPECT_EQ(pile->GetCardsFromZone().size(), 2u);
    EXPECT_EQ(humanHand->GetCardsFromZone().size(), 10u);
    EXPECT_FALSE(me->inAction());
    EXPECT_EQ(phaseAdvances, 2);
    EXPECT_EQ(gm->GetUndoManager().Count(), 2u) << "the draw and the discard each left a snapshot";
}

TEST_F(RoundFlowTest, ADrawFromAnEmptyStockReleasesTheSeat) {
    gm->gameData.gameRandomSeed = 7;
    StartRound();
    while (deck->GetRemainingCardsNumber() > 0) {
        Card* c = CardsHolder::GetFirstAvailableCardFromDeck(deck->transform());
        // The stock is emptied by reparenting its cards, with no seat making a move. That is why
        // the undo count below can be expected to be 0. The loop ends because each moved card
        // lowers the remaining number by one.
        c->transform()->SetParent(pile->transform(), false);
    }
    // Taken before the tap, for the refill empties the pile: 31 stock cards and the up-card make
    // 32, and all of them must come back, the up-card included.
    const int pileCount = static_cast<int>(pile->GetCardsFromZone().size());
    gm->set_currentPlayer(me);
    gm->set_gamePhase(GamePhase::TakeStockPile);
    PointerEventData e;
    // The handler is called directly, so the checks that follow see the state right after the tap,
    // before any refill has had time to run.
    deck->OnPointerDown(e);
    EXPECT_FALSE(me->inAction()) << "no card came, so no move is under way";
    EXPECT_FALSE(deck->lockTakeCard);
    EXPECT_FALSE(pile->lockTakeCard);
    EXPECT_EQ(gm->GetUndoManager().Count(), 0u);
    Settle();
    EXPECT_EQ(deck->GetRemainingCardsNumber(), pileCount) << "the pile went back into the stock";
    // The seat can draw again at once.
    deck->OnPointerDown(e);
    EXPECT_TRUE(me->inAction());
}

TEST_F(RoundFlowTest, ValidityQueriesFollowThePhaseAndTheSeat) {
    // With no current seat the queries have to answer false rather than reach through the null
    // pointer.
    gm->set_currentPlayer(nullptr);
    EXPECT_FALSE(gm->IsValidTimeToDiscard());
    EXPECT_FALSE(gm->IsValidCardToDiscard(nullptr));
    EXPECT_FALSE(gm->IsThisGamePlayerAndTimeIsNotOver());
    gm->set_currentPlayer(ai);
    gm->set_gamePhase(GamePhase::Discard);
    EXPECT_FALSE(gm->IsValidTimeToDiscard()) << "the opponent's turn";
    // IsThisGamePlayer asks whether a seat is the human's, not whether it is that seat's turn: it
    // holds for me although ai is the current player.
    EXPECT_TRUE(gm->IsThisGamePlayer(me));
    EXPECT_FALSE(gm->IsThisGamePlayer(ai));
    gm->set_currentPlayer(me);
    // A phase turns on at most one of the four queries. PassTakeDiscard, for one, does not count
    // as a time to take a card, so a caller that wants both phases must ask both questions.
    const struct {
        GamePhase phase;
        bool discard, take, passOrTake, stockOnly;
    } cases[] = {{GamePhase::Discard, true, false, false, false},
                 {GamePhase::TakeCard, false, true, false, false},
                 {GamePhase::PassTakeDiscard, false, false, true, false},
                 {GamePhase::TakeStockPile, false, false, false, true},
                 {GamePhase::RoundEnded, false, false, false, false}};
    for (const auto& c : cases) {
        gm->set_gamePhase(c.phase);
        EXPECT_EQ(gm->IsValidTimeToDiscard(), c.discard);
        EXPECT_EQ(gm->IsValidTimeToTakeCard(), c.take);
        EXPECT_EQ(gm->IsPassOrTakePhase(), c.passOrTake);
        EXPECT_EQ(gm->IsTakeFromStockPilePhase(), c.stockOnly);
    }
    gm->set_ThisPlayerTimeOver(true);
    gm->set_gamePhase(GamePhase::Discard);
    EXPECT_FALSE(gm->IsValidTimeToDiscard()) << "the turn's time ran out";

    // A card taken from the discard pile may not go straight back; one from the stock may.
    Card* c = pile->GetTopCard();
    // The time-over flag is still set from above, yet a stock card is accepted below:
    // IsValidCardToDiscard judges the card and does not repeat the check of the turn's time.
    me->lastCardIsTakenFromDeck = false;
    me->set_cardOnAction(c);
    EXPECT_FALSE(gm->IsValidCardToDiscard(c));
    me->lastCardIsTakenFromDeck = true;
    EXPECT_TRUE(gm->IsValidCardToDiscard(c));
}

TEST_F(RoundFlowTest, ResettablesRegisterOnceAndTheGuideShowsOnlyInTheFirstRound) {
    gm->RegisterResettable(humanHand);
    gm->RegisterResettable(humanHand);
    std::size_t count = 0;
    // Only entries for this hand are counted, so other objects in the list do not matter.
    for (IResettable* r : gm->resettables())
        if (r == humanHand) ++count;
    EXPECT_EQ(count, 1u);
    steering.rounds = 1;
    EXPECT_TRUE(gm->CanShowGuide());
    steering.rounds = 2;
    EXPECT_FALSE(gm->CanShowGuide());
    // Without a steering source there is no round number to ask for, and the guide stays hidden.
    IStockSteering::SetCurrent(nullptr);
    EXPECT_FALSE(gm->CanShowGuide());
}

TEST_F(RoundFlowTest, ShakeValidDeckShakesThePilesTheHumanMayUseNow) {
    const Vector3 stockHome = stockRoot->transform()->localPosition();
    const Vector3 pileHome = pile->transform()->localPosition();
    // Whether each pile left its home during the shake; both are back home afterwards.
    auto shaken = [&](GamePhase phase) {
        gm->set_gamePhase(phase);
        gm->ShakeValidDeck();
        bool stockMoved = false, pileMoved = false;
        // Thirty steps of 1/60 s watch half a second of the shake. The flags gather over all
        // frames, since a swinging pile passes through its home and a single sample could miss the
        // movement.
        for (int frame = 0; frame < 30; ++frame) {
            Engine::Step(1.0f / 60.0f);
            stockMoved |= std::fabs(stockRoot->transform()->localPosition().x - stockHome.x) > 0.01f;
            pileMoved |= std::fabs(pile->transform()->localPosition().x - pileHome.x) > 0.01f;
        }
        // The shake must have ended before the positions are compared, and also before the next
        // phase is tried, or its leftover movement would be counted there.
        Settle(1.0f);
        EXPECT_EQ(stockRoot->transform()->localPosition(), stockHome);
        EXPECT_EQ(pile->transform()->localPosition(), pileHome);
        return std::pair{stockMoved, pileMoved};
    };
    using P = std::pair<bool, bool>;  // (stock, discard pile)
    EXPECT_EQ(shaken(GamePhase::PassTakeDiscard), (P{false, true}));
    // While discarding, the pile shakes as the place to throw to; the stock has no use in that
    // phase and stays still.
    EXPECT_EQ(shaken(GamePhase::Discard), (P{false, true}));
    EXPECT_EQ(shaken(GamePhase::TakeCard), (P{true, true}));
    EXPECT_EQ(shaken(GamePhase::TakeStockPile), (P{true, false}));
    EXPECT_EQ(shaken(GamePhase::CardsDealing), (P{false, false}));
    EXPECT_EQ(shaken(GamePhase::RoundEnded), (P{false, false}));
}

}  // namespace
}  // namespace gin::tabletest
