// One card on the table: identity, faces, the meld marks and where they are withheld, the ring,
// the shake, and what a tap means in tap-to-discard mode.
#include "TableTestKit.h"

namespace gin::tabletest {
namespace {

class CardComponentTest : public TableTest {};

TEST_F(CardComponentTest, IdentityFacesAndTrackingName) {
    // The id 37 is the deck index of the queen of hearts: suit 2 × 13 + rank 12 − 1.
    Card* queen = MakeCard("QH", canvas, 37);
    EXPECT_EQ(queen->cardID(), 37);
    EXPECT_EQ(queen->GetCardNameForTracking(), "H-12");
    EXPECT_EQ(MakeCard("AS", canvas)->GetCardNameForTracking(), "S-1");
    EXPECT_EQ(queen->GetCardPointsValue(), 10);
    // A reset card lies face down with the back of skin 0 and takes no input.
    EXPECT_TRUE(queen->isReversed());
    EXPECT_EQ(queen->cardImage()->spritePath(), "GinRummy/Cards/ThemesIcon/card_back/0/back");
    EXPECT_FALSE(queen->canvasGroup()->blocksRaycasts());
    // Turning the card over swaps the sprite from the back to the face. The number in the face
    // path is the skin, 0 here and 2 in the static call below.
    queen->SetReverse(false);
    EXPECT_EQ(queen->cardImage()->spritePath(), "GinRummy/Cards/0/hearts/hearts_Queen");
    EXPECT_EQ(Card::GetFrontPath(2, CardColor::hearts, CardValue::Queen), "GinRummy/Cards/2/hearts/hearts_Queen");
}

// The same card and colour are used for every parent, so the parent alone decides whether the tint
// shows. The colour is set after the card has been moved, because the decision is checked for the
// place where the card lies at that moment. A card without a parent counts as an ordinary one and
// is tinted.
TEST_F(CardComponentTest, OverlayIsWithheldInFlightOnThePileAndInTheComputersHand) {
    GameObject* pileGo = Rect("Pile", canvas, {0, 0}, Constants::cardSize);
    pileGo->AddComponent<TestPile>();
    Hand* bot = MakeHand("Bot", {0, 600}, 800, true);
    Hand* human = MakeHand("Hand", {0, -600}, 800);
    const Color meld = Constants::sequenceColors[1];
    struct Case {
        const char* where;
        GameObject* parent;
        bool tinted;
    };
    for (const Case& c : {Case{"layer", layer, false}, Case{"pile", pileGo, false}, Case{"bot", bot->gameObject(), false},
                          Case{"hand", human->gameObject(), true}, Case{"no parent", nullptr, true}}) {
        SCOPED_TRACE(c.where);
        Card* card = MakeCard("7C", canvas);
        card->transform()->SetParent(c.parent ? c.parent->transform() : nullptr, true);
        card->SetCardOverlayColor(meld);
        EXPECT_EQ(card->cardImage()->color() == meld, c.tinted);
        // The meld circle (a packaged sprite) shows with the tint and is withheld with it.
        EXPECT_EQ(card->circleImage()->gameObject()->activeSelf(), c.tinted);
    }
}

TEST_F(CardComponentTest, MeldColoursByTheirEightBitForm) {
    // The lookup returns the index of the meld colour, or -1 when there is no match. Channels are
    // compared as 8-bit values: 252, 206, 201 is colour 0, while a green of 207, one step off,
    // already matches nothing.
    EXPECT_EQ(Card::TryGetSequenceColorIndex(Constants::sequenceColors[2]), 2);
    EXPECT_EQ(Card::TryGetSequenceColorIndex({252 / 255.0f, 206 / 255.0f, 201 / 255.0f, 1}), 0);
    EXPECT_EQ(Card::TryGetSequenceColorIndex({252 / 255.0f, 207 / 255.0f, 201 / 255.0f, 1}), -1);
}

TEST_F(CardComponentTest, DisabledCardLooksNormalAndGetsItsMeldColourBack) {
    Hand* hand = MakeHand("Hand", {0, -600}, 800);
    hand->Init();
    const auto cards = Deal(hand, {"7C", "7D", "7H", "2C"});
    hand->UnlockHand();
    Card* seven = cards[0];
    ASSERT_TRUE(seven->inSequence());
    // Disabling hides the meld tint behind plain white but does not take the card out of its meld.
    // The colour has to be remembered somewhere, since NormalColorCard takes no argument and must
    // bring it back.
    seven->DisableColorCard();
    EXPECT_TRUE(seven->cardIsDisabled());
    EXPECT_EQ(seven->cardImage()->color(), Color::white());
    seven->ClearCardOverlayColor();  // a disabled card keeps its colour
    seven->NormalColorCard();
    EXPECT_FALSE(seven->cardIsDisabled());
    EXPECT_EQ(seven->cardImage()->color(), Constants::sequenceColors[0]);
    // Dissolving the meld clears every mark.
    auto meld = seven->inSequence();
    // The meld was fetched from the card beforehand because dissolving it clears that link on its
    // cards. The meld's own card list can still be read afterwards, and the loop depends on that.
    meld->DestroySequence();
    for (Card* c : meld->GetCardsOfThisSequence()) {
        EXPECT_FALSE(c->inSequence());
        EXPECT_EQ(c->cardImage()->color(), Color::white());
    }
}

TEST_F(CardComponentTest, RingIsSteadyAtAHundredAndBreathesOtherwise) {
    Card* card = MakeCard("5S", canvas);
    // The argument is a time in seconds, except that 100 means a ring without an end: after 12
    // seconds it is still there at full opacity.
    card->StartSequenceIndicatorBreathingEffect(100);
    Engine::StepSeconds(12);
    EXPECT_TRUE(card->HasSequenceIndicator());
    EXPECT_FLOAT_EQ(card->sequenceIndicator()->color().a, 1.0f);
    // Starting again replaces the steady ring with a timed one. It is still present after 9.5
    // seconds and gone after 10.5, which brackets the 10 seconds asked for.
    card->StartSequenceIndicatorBreathingEffect(10);
    Engine::StepSeconds(9.5f);
    EXPECT_TRUE(card->HasSequenceIndicator());
    Engine::StepSeconds(1.0f);
    EXPECT_FALSE(card->HasSequenceIndicator());
    card->StartSequenceIndicatorBreathingEffect(10);
    // Stopping takes effect at once, with no time step needed before the ring is gone.
    card->StopSequenceIndicatorBreathingEffect();
    EXPECT_FALSE(card->HasSequenceIndicator());
}

TEST_F(CardComponentTest, ShakeReturnsExactlyAndSkipsAFlight) {
    Card* card = MakeCard("5S", canvas);
    card->transform()->set_localPosition({12.5f, -3.25f, 0});
    // The shake is caught away from its start after 0.2 seconds and must be back at the same local
    // position after 0.7, so repeated shakes cannot make a card drift out of its place in the
    // hand.
    card->Shake();
    Engine::StepSeconds(0.2f);
    EXPECT_NE(card->transform()->localPosition(), Vector3(12.5f, -3.25f, 0));
    Engine::StepSeconds(0.5f);
    EXPECT_EQ(card->transform()->localPosition(), Vector3(12.5f, -3.25f, 0));

    // The destination must be set before MoveCard, which takes the flight time but no target.
    // Landing at 300, 300 shows that the shake requested during the flight did not disturb it.
    card->cardDestination = CardDestination(layer->transform(), {300, 300, 0}, 0);
    card->MoveCard(0.3f, false, false);
    card->Shake();  // ignored while flying
    Settle();
    EXPECT_NEAR(card->transform()->position().x, 300, 0.01f);
    EXPECT_NEAR(card->transform()->position().y, 300, 0.01f);
}

// Sets up a hand of eleven cards, one more than a player keeps, so a discard is due. The run 4H 5H
// 6H is the one meld and the other eight cards are loose. The hand, the player and the recording
// driver are linked before any tap, because the tests read the result of a tap from the driver and
// the stock.
class TapTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Stored before each test, so the drag mode that one test switches on does not carry over
        // to the next.
        PlayerPrefs::SetInt(GameplayMgr::kUseClickToDiscardKey, 0);  // tap mode
        stock = Rect("Stock", canvas, {-300, 0}, Constants::cardSize)->AddComponent<FakeStock>();
        hand = MakeHand("Hand", {0, -650}, 1000);
        hand->Init();
        hand->set_playerOfThisHand(&human);
        driver.humanHand = hand;
        driver.stock = stock;
        ITableDriver::SetCurrent(&driver);
        cards = Deal(hand, {"4H", "5H", "6H", "AC", "3D", "7S", "9C", "JD", "KS", "2S", "QC"});
        hand->UnlockHand();
        // Lets the dealt cards come to rest, since a later test measures a lift from the resting
        // height.
        Settle();
    }
    FakeStock* stock = nullptr;
    Hand* hand = nullptr;
    std::vector<Card*> cards;
    PointerEventData tap;
};

TEST_F(TapTest, TapOnAValidCardInTheDiscardPhaseDiscardsAtOnce) {
    // Id 51 is the king of spades: suit 3 × 13 + 13 − 1.
    Card* king = hand->GetCardFromHand(51);
    ASSERT_TRUE(king);
    king->OnPointerClick(tap);
    // The driver hears of one zoom and one discard for the tap, yet the card itself is not left in
    // the zoomed state.
    EXPECT_EQ(driver.discards, std::vector<Card*>{king});
    EXPECT_EQ(driver.zoomed, std::vector<Card*>{king});
    EXPECT_FALSE(king->isCardZoomed());
}

TEST_F(TapTest, TapTeachesInTheTakePhasesAndRefusesTheTakenCard) {
    Card* queen = hand->GetCardFromHand(11);
    ASSERT_TRUE(queen);
    struct Case {
        GamePhase phase;
        bool taken;
        const char* guidance;
    };
    // Each phase has its own guidance: s1 while the up-card is offered, s4 when a card must be
    // drawn, and s3 when the tapped card is the one just taken from the discard pile.
    for (const Case& c : {Case{GamePhase::PassTakeDiscard, false, "s1"}, Case{GamePhase::TakeCard, false, "s4"},
                          Case{GamePhase::Discard, true, "s3"}}) {
        SCOPED_TRACE(c.guidance);
        // The recorded calls are cleared so that guidance from an earlier case cannot satisfy this
        // one.
        stock->calls.clear();
        driver.phase = c.phase;
        human.takenFromDiscardPile = c.taken ? queen : nullptr;
        queen->OnPointerClick(tap);
        EXPECT_TRUE(stock->Saw(c.guidance));
        EXPECT_TRUE(driver.discards.empty());
        // A refused tap must leave the card a child of the hand, not on its way to the pile.
        EXPECT_EQ(queen->transform()->parent(), hand->transform());
        Settle(0.6f);
    }
    EXPECT_TRUE(queen->HasSequenceIndicator());  // the refused discard rings the card
}

TEST_F(TapTest, DragModeIgnoresTapsAndForcedZoomOnlyLifts) {
    PlayerPrefs::SetInt(GameplayMgr::kUseClickToDiscardKey, 1);
    Card* king = hand->GetCardFromHand(51);
    // In drag mode the tap does not even reach the driver as a zoom.
    king->OnPointerClick(tap);
    EXPECT_TRUE(driver.discards.empty());
    EXPECT_TRUE(driver.zoomed.empty());

    // ZoomCard works by card id and lifts the card even in drag mode and outside the discard
    // phase, so it does not go through the checks of a tap.
    driver.phase = GamePhase::TakeCard;
    const float y = king->transform()->localPosition().y;
    hand->ZoomCard(king->cardID());
    Settle(0.5f);
    EXPECT_TRUE(king->isCardZoomed());
    EXPECT_NEAR(king->transform()->localPosition().y, y + Constants::SELECTED_MOVE_CARD_HEIGHT, 0.01f);
    // Zooming another card puts the first one back.
    hand->ZoomCard(11);
    Settle(0.5f);
    // One card is raised at a time: lifting the queen of clubs (id 11) lowers the king to the
    // height measured before.
    EXPECT_FALSE(king->isCardZoomed());
    EXPECT_NEAR(king->transform()->localPosition().y, y, 0.01f);
}

}  // namespace
}  // namespace gin::tabletest
