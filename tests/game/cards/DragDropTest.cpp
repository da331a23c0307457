// The human's discard by drag and drop onto the discard pile, headless: the drop registers the
// move on the current seat, takes the undo snapshot and lands the card face up on the pile; every
// other release flies the card back to its place in the hand.
#include "TableTestKit.h"

namespace gin::tabletest {
namespace {

class DragDropTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        stockGo = Rect("Stock", canvas, {-300, 0}, Constants::cardSize);
        stock = stockGo->AddComponent<FakeStock>();
        pileGo = Rect("Pile", canvas, {200, 0}, Constants::cardSize);
        pileGo->AddComponent<Image>();
        pileGo->AddComponent<CanvasGroup>();
        pile = pileGo->AddComponent<TestPile>();
        pile->set_Deck(stock);
        pile->Init();

        hand = MakeHand("Hand", {0, -650}, 1000);
        hand->set_Deck(stock);
        hand->Init();
        driver.humanHand = hand;
        driver.stock = stock;
        hand->set_playerOfThisHand(&human);
        ITableDriver::SetCurrent(&driver);
        // A run of hearts and eight loose cards: eleven, the human's discard turn.
        cards = Deal(hand, {"4H", "5H", "6H", "AC", "3D", "7S", "9C", "JD", "KS", "2S", "QC"});
        hand->UnlockHand();
        Settle();
    }

    Card* Find(const std::string& text) {
        for (Card* c : hand->GetCardsFromZone())
            if (c->gameObject()->name().substr(3) == text) return c;
        return nullptr;
    }

    GameObject* stockGo = nullptr;
    FakeStock* stock = nullptr;
    GameObject* pileGo = nullptr;
    TestPile* pile = nullptr;
    Hand* hand = nullptr;
    std::vector<Card*> cards;
};

TEST_F(DragDropTest, DropOnThePileDiscardsWithTheUndoSnapshot) {
    Card* king = Find("KS");
    ASSERT_TRUE(king);
    ASSERT_TRUE(TestInput::Drag(king->gameObject(), pileGo));
    TestInput::RunUntilIdle();
    Settle();

    // The seat was told first, then the snapshot of the discard was taken.
    EXPECT_EQ(human.registeredMoves, std::vector<Card*>{king});
    EXPECT_GE(human.phaseSwitchedWrites, 1);
    EXPECT_FALSE(human.phaseSwitched);
    ASSERT_EQ(driver.snapshots.size(), 1u);
    EXPECT_EQ(driver.snapshots[0].type, UndoActionType::DiscardCard);
    EXPECT_EQ(driver.snapshots[0].card, king);
    EXPECT_FALSE(driver.snapshots[0].fromDeck);

    // Face up on the pile at its origin; the seat's move-finished callback ran after landing.
    EXPECT_EQ(king->transform()->parent(), pileGo->transform());
    EXPECT_EQ(king->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(king->isReversed());
    EXPECT_EQ(human.landings, 1);
    EXPECT_EQ(hand->GetCardsFromZone().size(), 10u);
    EXPECT_EQ(pile->GetCardsFromZone(), std::vector<Card*>{king});
    EXPECT_TRUE(stock->Saw("clear"));
    // The hand stays locked until the seat's move finishes (the match driver unlocks it).
    EXPECT_FALSE(hand->canvasGroup()->blocksRaycasts());
}

TEST_F(DragDropTest, ReleaseAnywhereElseFliesTheCardBack) {
    const auto before = Names(hand->GetCardsFromZone());
    Card* nine = Find("9C");
    const Vector3 home = nine->transform()->position();
    ASSERT_TRUE(TestInput::Drag(nine->gameObject(), layer));  // released over the empty table
    TestInput::RunUntilIdle();
    Settle();
    EXPECT_TRUE(stock->Saw("clear"));  // the drag ran and ended
    EXPECT_TRUE(human.registeredMoves.empty());
    EXPECT_TRUE(driver.snapshots.empty());
    EXPECT_EQ(nine->transform()->parent(), hand->transform());
    EXPECT_EQ(Names(hand->GetCardsFromZone()), before);
    EXPECT_NEAR(nine->transform()->position().x, home.x, 0.01f);
    EXPECT_NEAR(nine->transform()->position().y, home.y, 0.01f);
    // Landing back in the hand unlocks it again.
    EXPECT_TRUE(hand->canvasGroup()->blocksRaycasts());
}

TEST_F(DragDropTest, DuringTheOpponentsTurnADropIsIgnored) {
    driver.humanTurn = false;
    Card* king = Find("KS");
    ASSERT_TRUE(TestInput::Drag(king->gameObject(), pileGo));
    TestInput::RunUntilIdle();
    Settle();
    EXPECT_TRUE(driver.snapshots.empty());
    EXPECT_TRUE(human.registeredMoves.empty());
    EXPECT_TRUE(stock->Saw("clear"));  // the drag itself was allowed
    EXPECT_EQ(king->transform()->parent(), hand->transform());
    EXPECT_EQ(hand->GetCardsFromZone().size(), 11u);
}

TEST_F(DragDropTest, RefusedDragsShowTheirGuidance) {
    struct Case {
        GamePhase phase;
        bool takenFromPile;
        const char* guidance;
        bool rings;
    };
    for (const Case& c : {Case{GamePhase::PassTakeDiscard, false, "s1", false}, Case{GamePhase::TakeCard, false, "s4", false},
                          Case{GamePhase::Discard, true, "s3", true}}) {
        SCOPED_TRACE(c.guidance);
        stock->calls.clear();
        driver.phase = c.phase;
        Card* queen = Find("QC");
        human.takenFromDiscardPile = c.takenFromPile ? queen : nullptr;
        EXPECT_FALSE(queen->CanDrag());
        EXPECT_TRUE(stock->Saw("clear"));
        EXPECT_TRUE(stock->Saw(c.guidance));
        EXPECT_EQ(queen->HasSequenceIndicator(), c.rings);
        queen->StopSequenceIndicatorBreathingEffect();
    }
    // Nothing moved and the hand stayed open.
    EXPECT_EQ(hand->GetCardsFromZone().size(), 11u);
    EXPECT_TRUE(hand->canvasGroup()->blocksRaycasts());
}

TEST_F(DragDropTest, TapModeHasNoDragging) {
    PlayerPrefs::SetInt(GameplayMgr::kUseClickToDiscardKey, 0);
    Card* king = Find("KS");
    EXPECT_FALSE(king->CanDrag());
    ASSERT_TRUE(TestInput::Drag(king->gameObject(), pileGo));
    TestInput::RunUntilIdle();
    Settle();
    EXPECT_EQ(king->transform()->parent(), hand->transform());
    EXPECT_TRUE(driver.snapshots.empty());
}

TEST_F(DragDropTest, PlaceholderNeverSitsBetweenMeldedCards) {
    Card* queen = Find("QC");
    const float startX = queen->transform()->position().x;
    PointerEventData press;
    press.position = press.pressPosition = {540, 300};
    queen->OnBeginDrag(press);
    ASSERT_TRUE(queen->placeHolder());
    // Drag it over the run (laid on the left: 4H 5H 6H), between its cards and before it.
    const float five = Find("5H")->transform()->position().x;
    for (float x : {five - 1.0f, five + 20.0f, five - 200.0f}) {
        PointerEventData e;
        e.position = {540 + (x - startX), 300};
        queen->OnDrag(e);
        EXPECT_NEAR(queen->transform()->position().x, x, 0.01f);
        const int index = queen->placeHolder()->transform()->GetSiblingIndex();
        EXPECT_TRUE(index == 0 || index >= 3) << index;
    }
    queen->ForceStopDrag();
    Settle();
    EXPECT_EQ(queen->transform()->parent(), hand->transform());
}

TEST_F(DragDropTest, AFlightToTheStockLandsFaceDownInThirds) {
    Card* king = Find("KS");
    ASSERT_FALSE(king->isReversed());
    king->cardDestination = CardDestination(stockGo->transform(), stockGo->transform()->position(), 0);
    king->MoveCard(0.3f, false, false);
    Engine::StepSeconds(0.05f);
    EXPECT_FALSE(king->isReversed());  // still on its first third
    Engine::StepSeconds(0.1f);
    EXPECT_TRUE(king->isReversed());   // turned over at a third of the flight
    Settle();
    EXPECT_EQ(king->transform()->parent(), stockGo->transform());
    EXPECT_TRUE(stock->Saw("count"));
    EXPECT_FALSE(king->canvasGroup()->blocksRaycasts());  // face down: no input
    // forceKeepReversed lands face down anywhere, once.
    king->SetReverse(false);
    king->SetForceKeepReversed(true);
    king->cardDestination = CardDestination(pileGo->transform(), pileGo->transform()->position(), 0);
    king->MoveCard(0.3f, false, false);
    Settle();
    EXPECT_TRUE(king->isReversed());
    EXPECT_FALSE(king->forceKeepReversed);
}

TEST_F(DragDropTest, ReturnCardsToDeckOneEveryFifthOfASecond) {
    std::vector<Card*> onPile;
    for (const char* c : {"2D", "3C", "4S", "8H", "9D"}) {
        Card* card = MakeCard(c, pileGo);
        card->SetReverse(false);
        onPile.push_back(card);
    }
    pile->ReturnCardsToDeck();
    Engine::StepSeconds(0.7f);
    // The fifth flight starts 0.8 s after the first: it has not left yet.
    EXPECT_EQ(onPile[4]->transform()->parent(), pileGo->transform());
    EXPECT_NE(onPile[0]->transform()->parent(), pileGo->transform());
    Settle(2.0f);
    for (Card* c : onPile) {
        EXPECT_EQ(c->transform()->parent(), stockGo->transform());
        EXPECT_TRUE(c->isReversed());
    }
}

TEST_F(DragDropTest, TakingFromAPileFliesTheRightCardToItsPlace) {
    // The stock draws its first child although its last one is shown on top.
    Card* first = MakeCard("8D", stockGo);
    Card* last = MakeCard("QS", stockGo);
    EXPECT_EQ(CardsHolder::GetFirstAvailableCardFromDeck(stockGo->transform()), first);
    EXPECT_EQ(CardsHolder::GetFirstAvailableCardFromDiscardPile(stockGo->transform()), last);
    EXPECT_EQ(CardsHolder::TakeCard(pileGo->transform(), hand, false), nullptr);  // an empty pile

    // Ten cards in hand after a discard, then the human draws the Eight to its sorted place.
    Card* king = Find("KS");
    king->transform()->SetParent(pileGo->transform(), false);
    hand->AutomaticFindSequences();
    Settle();
    EXPECT_EQ(CardsHolder::TakeCard(stockGo->transform(), hand, true), first);
    EXPECT_TRUE(hand->GetPlaceholder(first));
    Settle();
    EXPECT_EQ(first->transform()->parent(), hand->transform());
    EXPECT_FALSE(first->isReversed());
    EXPECT_EQ(Names(hand->GetCardsFromZone()),
              (std::vector<std::string>{"4H", "5H", "6H", "AC", "2S", "3D", "7S", "8D", "9C", "JD", "QC"}));

    // The opponent's take of the pile's top card goes to the end of its row, face down.
    Hand* bot = MakeHand("Bot", {0, 650}, 800, true);
    bot->Init();
    bot->set_playerOfThisHand(&opponent);
    Deal(bot, {"2C", "2D"});
    EXPECT_EQ(CardsHolder::TakeCard(pileGo->transform(), bot, false), king);
    Settle();
    EXPECT_EQ(bot->GetCardsFromZone().back(), king);
    EXPECT_TRUE(king->isReversed());
}

}  // namespace
}  // namespace gin::tabletest
