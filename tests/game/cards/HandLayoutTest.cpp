// The fan of a hand: spacing, tilt and height of each slot, melds drawn closer together, the
// computer's straight row, and where a drawn card will land.
#include "TableTestKit.h"

namespace gin::tabletest {
namespace {

// Builds small hands of named cards and checks the order, spacing and state they end up with. A
// test makes a hand, calls Init and deals into it, then either calls ReorderChildren, which lays
// the cards out as dealt, or UnlockHand, which starts the hand so that melds are searched and the
// cards sorted. Spacing values and card order can be read straight after those calls, but
// positions and angles only after Settle has let the movement finish. Later cases follow one drawn
// card from its reserved slot to its landing, and check what the end of a round and a reset clear.
class HandLayoutTest : public TableTest {};

constexpr float kTol = 0.01f;

TEST_F(HandLayoutTest, HumanFanOfTenLooseCards) {
    Hand* hand = MakeHand("Hand", {0, -700}, 1000);
    hand->Init();
    // Ten cards that make no meld; the hand is not started, so no search runs.
    const auto cards = Deal(hand, {"AC", "3D", "5H", "7S", "9C", "JD", "KH", "2S", "4C", "6D"});
    hand->ReorderChildren();
    // A width of 1120 shared by ten cards gives 112 per step, and ten degrees of tilt shared the
    // same way give 1 per card, counted down from 5 at the left end.
    EXPECT_NEAR(hand->spacePerCard, 112.0f, kTol);
    EXPECT_NEAR(hand->startTwist, 5.0f, kTol);
    EXPECT_NEAR(hand->twistPerCard, 1.0f, kTol);
    EXPECT_NEAR(hand->centerOffsetX, 54.0f, kTol);
    Settle();

    struct Expect {
        int index;
        float tilt, x, y;
    };
    // The x values are index * 112 - 4, and the tilts are 5 - index: slot 4 stands at 448 - 4 =
    // 444 with tilt 1. With ten cards the upright one is slot 5, right of the middle, so the two
    // ends differ in height (77.68 and 81.86).
    for (const Expect& e : {Expect{0, 5, -4, 77.68f}, Expect{4, 1, 444, 99.54f}, Expect{5, 0, 556, 100},
                            Expect{9, -4, 1004, 81.86f}}) {
        SCOPED_TRACE(e.index);
        Transform* t = cards[static_cast<std::size_t>(e.index)]->transform();
        EXPECT_NEAR(t->localPosition().x, e.x, kTol);
        EXPECT_NEAR(t->localPosition().y, e.y, kTol);
        float z = t->localEulerAngles().z;
        // Angles past 180 are folded to negative ones, so a reading of 356 compares as -4.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, e.tilt, 0.01f);
    }
}

TEST_F(HandLayoutTest, TwistAndHeightFormulasMatchTheFan) {
    Hand* hand = MakeHand("Hand", {0, -700}, 1000);
    hand->Init();
    Deal(hand, {"AC", "3D", "5H", "7S", "9C", "JD", "KH", "2S", "4C", "6D"});
    hand->ReorderChildren();
    // Slot 0 and slot 9 of the ten-card fan: tilt 5 at raw x 0, tilt -4 at raw x 1008.
    EXPECT_NEAR(hand->CalculateCardTwist(0, 0, 1.0f), 5.0f, kTol);
    EXPECT_NEAR(hand->CalculateCardTwist(6, 3, 1.0f), -4.0f, kTol);  // melded slots tilt like loose ones
    // The first two arguments add up to the slot's place in the fan, and the last one scales the
    // result: (5 - 9) * 0.5 = -2.
    EXPECT_NEAR(hand->CalculateCardTwist(9, 0, 0.5f), -2.0f, kTol);
    EXPECT_NEAR(hand->CalculateCardHeight(5.0f, 0.0f) + Constants::HAND_CARDS_OFFSET.y, 77.68f, kTol);
    EXPECT_NEAR(hand->CalculateCardHeight(-4.0f, 1008.0f) + Constants::HAND_CARDS_OFFSET.y, 81.86f, kTol);
    // Raw x is index * 112, before the shift of -4, so 560 is slot 5. Height is measured from the
    // fan's top, which makes it 0 there and negative towards the ends; the y offset of 100 is
    // added afterwards.
    EXPECT_NEAR(hand->CalculateCardHeight(0.0f, 560.0f), 0.0f, kTol);
}

TEST_F(HandLayoutTest, CanCardFormRunAmongTableCards) {
    Hand* hand = MakeHand("Hand", {0, -700}, 1000);
    hand->Init();
    const auto cards = Deal(hand, {"3H", "5H", "4H", "7H", "9S", "8S"});
    EXPECT_TRUE(Hand::CanCardFormRun(cards[0], cards));   // 3-4-5 of hearts, whatever the order
    EXPECT_TRUE(Hand::CanCardFormRun(cards[1], cards));
    EXPECT_FALSE(Hand::CanCardFormRun(cards[3], cards));  // the 7 lies after a gap
    EXPECT_FALSE(Hand::CanCardFormRun(cards[4], cards));  // two spades only
    // 3H would complete 3-4-5 with the 4H and 5H given here, but the card must itself be in the
    // list, so a caller has to include it.
    EXPECT_FALSE(Hand::CanCardFormRun(cards[0], {cards[1], cards[2], cards[3]}));  // not among them
    EXPECT_FALSE(Hand::CanCardFormRun(nullptr, cards));
}

TEST_F(HandLayoutTest, TableMeldListsScoreAndDissolve) {
    const auto run = Deal(MakeHand("A", {0, 0}, 600), {"9H", "10H", "JH"});
    const auto set = Deal(MakeHand("B", {0, 0}, 600), {"4C", "4D", "4S"});
    std::vector<std::shared_ptr<TableSequence>> melds{
        TableSequence::Create(run, Constants::sequenceColors[0], TypeOfSequence::Run, false),
        TableSequence::Create(set, Constants::sequenceColors[1], TypeOfSequence::Set, false)};
    // The run counts 9 + 10 + 10 = 29, the jack being worth ten, and the set 3 * 4 = 12.
    EXPECT_EQ(CardsHolder::GetSequencesScore(melds), 29 + 12);
    // Empties the caller's list and also clears the link each card holds to its meld, so the cards
    // count as loose again.
    CardsHolder::KillSequences(melds);
    EXPECT_TRUE(melds.empty());
    for (Card* c : run) EXPECT_EQ(c->inSequence(), nullptr);
    for (Card* c : set) EXPECT_EQ(c->inSequence(), nullptr);
    EXPECT_EQ(CardsHolder::GetSequencesScore(melds), 0);
}

TEST_F(HandLayoutTest, MeldedCardsCountSevenTenthsOfALooseCard) {
    Hand* hand = MakeHand("Hand", {0, -700}, 1000);
    hand->Init();
    human.hand = hand;
    hand->set_playerOfThisHand(&human);
    // A run of three and eight cards that fit nothing.
    Deal(hand, {"4H", "5H", "6H", "AC", "3D", "7S", "9C", "JD", "KS", "2S", "QC"});
    hand->UnlockHand();
    ASSERT_EQ(hand->GetSequencedCards().size(), 3u);
    // The eight loose cards count 1 each and the three melded ones 0.7, so the width is shared by
    // 8 + 3 * 0.7 = 10.1 units. The tilt per card is divided by the same sum.
    EXPECT_NEAR(hand->spacePerCard, 1120.0f / 10.1f, 0.01f);
    EXPECT_NEAR(hand->twistPerCard, 10.0f / 10.1f, 0.001f);
    Settle();
    // The meld block comes first (left side): its cards are 0.7 steps apart, loose ones a full step.
    const auto cards = hand->GetCardsFromZone();
    // Both steps are taken inside one kind of card: slots 0 and 1 are in the meld, 4 and 5 are
    // loose. The step across the border, from slot 2 to 3, is left out.
    const float meldStep = cards[1]->transform()->localPosition().x - cards[0]->transform()->localPosition().x;
    const float looseStep = cards[5]->transform()->localPosition().x - cards[4]->transform()->localPosition().x;
    EXPECT_NEAR(meldStep, 0.7f * hand->spacePerCard, 0.01f);
    EXPECT_NEAR(looseStep, hand->spacePerCard, 0.01f);
}

TEST_F(HandLayoutTest, ComputerHandIsAStraightRow) {
    Hand* hand = MakeHand("Bot", {0, 700}, 1000, true);
    hand->Init();
    const auto cards = Deal(hand, {"AC", "3D", "5H", "7S", "9C", "JD", "KH", "2S", "4C", "6D"});
    hand->ReorderChildren();
    EXPECT_NEAR(hand->spacePerCard, 70.0f, kTol);
    Settle();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Vector3 p = cards[i]->transform()->localPosition();
        // The row starts at 40 and keeps the dealt order, so cards[i] is also slot i; the tenth
        // card stands at 9 * 70 + 40 = 670.
        EXPECT_NEAR(p.x, 70.0f * static_cast<float>(i) + 40.0f, kTol);
        EXPECT_NEAR(p.y, 0.0f, kTol);
        EXPECT_NEAR(cards[i]->transform()->localEulerAngles().z, 0.0f, kTol);
    }
}

TEST_F(HandLayoutTest, DrawnCardGetsASlotAtItsSortedPlace) {
    Hand* hand = MakeHand("Hand", {0, -700}, 1000);
    hand->Init();
    hand->set_playerOfThisHand(&human);
    Deal(hand, {"AC", "3D", "5H", "7S", "9C", "JD", "KH", "2S", "4C", "6D"});
    hand->UnlockHand();
    Settle();
    GameObject* stock = Rect("Stock", canvas, {0, 0}, Constants::cardSize);
    Card* drawn = MakeCard("8D", stock);
    const Vector3 before = drawn->transform()->position();

    float rotation = 0;
    int index = -1;
    // Returns the landing position and fills in rotation and index. It reserves a slot in the hand
    // but leaves the drawn card itself where it is.
    const Vector3 target = hand->GetSortedPositionForNewCard(drawn, rotation, index);
    // By value the Eight goes after the Seven: A 2 3 4 5 6 7 | 8 | 9 J K.
    EXPECT_EQ(index, 7);
    EXPECT_EQ(drawn->transform()->parent(), stock->transform());
    EXPECT_EQ(drawn->transform()->position(), before);
    GameObject* slot = hand->GetPlaceholder(drawn);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->transform()->GetSiblingIndex(), 7);
    EXPECT_EQ(slot->name(), "CardPlaceholder_" + std::to_string(drawn->cardID()));
    Settle();
    // The slot stands where the card will land, and the other cards made room for it.
    EXPECT_NEAR(slot->transform()->position().x, target.x, 0.01f);
    EXPECT_NEAR(slot->transform()->position().y, target.y, 0.01f);
    // The empty slot already counts as a card, so the step shrinks from 112 to 1120 / 11, about
    // 101.8, before the flight starts.
    EXPECT_NEAR(hand->spacePerCard, 1120.0f / 11.0f, 0.01f);

    // The flight lands the card in the slot's place and removes the slot.
    CardsHolder::DealCardWithSiblingIndex(drawn, CardDestination(hand->transform(), target, rotation), index);
    Settle();
    EXPECT_EQ(drawn->transform()->parent(), hand->transform());
    EXPECT_EQ(hand->placeholderCount(), 0);
    EXPECT_EQ(Names(hand->GetCardsFromZone()),
              (std::vector<std::string>{"AC", "2S", "3D", "4C", "5H", "6D", "7S", "8D", "9C", "JD", "KH"}));
    EXPECT_FALSE(drawn->isReversed());
}

TEST_F(HandLayoutTest, SortingFollowsTheSettingAndWaitsForTheDeal) {
    // The setting is stored before the hand exists, because the method is already fixed once Init
    // returns.
    PlayerPrefs::SetInt(GameplayMgr::kTargetDeadWoodSortKey, 2);
    Hand* hand = MakeHand("Hand", {0, -700}, 1000);
    hand->Init();
    EXPECT_EQ(hand->sortingMethod, SortingMethod::Colors);
    Deal(hand, {"KH", "2S", "AC", "9D"});
    hand->SortCards();  // not started: nothing
    EXPECT_EQ(Names(hand->GetCardsFromZone()), (std::vector<std::string>{"KH", "2S", "AC", "9D"}));
    hand->UnlockHand();
    // By colour the suits run clubs, diamonds, hearts, spades, so 2S comes last despite its low
    // value.
    EXPECT_EQ(Names(hand->GetCardsFromZone()), (std::vector<std::string>{"AC", "9D", "KH", "2S"}));
    hand->ChangeSortingType(SortingMethod::Values);
    EXPECT_EQ(Names(hand->GetCardsFromZone()), (std::vector<std::string>{"AC", "2S", "9D", "KH"}));
    hand->ChangeSortingType(SortingMethod::None);  // None leaves the order
    EXPECT_EQ(Names(hand->GetCardsFromZone()), (std::vector<std::string>{"AC", "2S", "9D", "KH"}));
}

TEST_F(HandLayoutTest, MeldsGoLeftOrRightBySetting) {
    Hand* hand = MakeHand("Hand", {0, -700}, 1000);
    hand->Init();
    Deal(hand, {"KS", "7C", "7D", "7H", "2C"});
    hand->UnlockHand();
    EXPECT_EQ(Names(hand->GetCardsFromZone()), (std::vector<std::string>{"7C", "7D", "7H", "2C", "KS"}));
    // The result is 2 with the melds on either side, which matches the number of loose cards here.
    EXPECT_EQ(hand->GetLastAvailableBeforeSequencesPosition(), 2);
    PlayerPrefs::SetInt(GameplayMgr::kSequenceHorizontalPositionKey, 1);
    // A changed setting takes effect on a hand already laid out through this call, which moves the
    // meld block to the other end.
    hand->ChangeHandType();
    EXPECT_EQ(Names(hand->GetCardsFromZone()), (std::vector<std::string>{"2C", "KS", "7C", "7D", "7H"}));
    EXPECT_EQ(hand->GetLastAvailableBeforeSequencesPosition(), 2);
    // The human's melded cards show their meld's colour; loose ones stay white.
    const Card* seven = hand->GetCardsFromZone()[2];
    EXPECT_EQ(seven->cardImage()->color(), Constants::sequenceColors[0]);
    EXPECT_EQ(hand->GetCardsFromZone()[0]->cardImage()->color(), Color::white());
    // Loose cards are listed as they were dealt, KS before 2C, not in the sorted order shown on
    // the table.
    EXPECT_EQ(Names(hand->GetNotSequencedCards()), (std::vector<std::string>{"KS", "2C"}));
}

TEST_F(HandLayoutTest, ResetLocksAndForgetsTheRound) {
    Hand* hand = MakeHand("Hand", {0, -700}, 1000);
    hand->Init();
    const auto cards = Deal(hand, {"7C", "7D", "7H", "2C"});
    hand->UnlockHand();
    ASSERT_EQ(hand->GetSequencesList().size(), 1u);
    EXPECT_TRUE(hand->canvasGroup()->blocksRaycasts());
    // The hand listens for this event itself: it stops being started and refuses input without a
    // direct call.
    ITableDriver::OnGameFinishedCB.Invoke();  // the round ends
    EXPECT_FALSE(hand->gameIsStarted);
    EXPECT_FALSE(hand->canvasGroup()->blocksRaycasts());
    hand->UnlockHand();
    // A value other than zero, so that the check after the reset proves the counter was cleared.
    hand->discardedCardCount = 3;
    hand->ResetState();
    EXPECT_TRUE(hand->GetSequencesList().empty());
    EXPECT_FALSE(cards[0]->inSequence());
    EXPECT_EQ(cards[0]->cardImage()->color(), Color::white());
    EXPECT_EQ(hand->discardedCardCount, 0);
    // The remembered meld cards must go too, since they influence which melds the next search
    // prefers.
    EXPECT_TRUE(hand->model().previousSequencedCardIds().empty());
}

TEST_F(HandLayoutTest, BotHandKeepsNewCardsAtTheEndAndNeverUnlocks) {
    Hand* hand = MakeHand("Bot", {0, 700}, 1000, true);
    hand->Init();
    Deal(hand, {"7C", "7D", "7H", "2C"});
    hand->UnlockHand();
    EXPECT_FALSE(hand->canvasGroup()->blocksRaycasts());
    // For the computer this is the full card count, melded cards included, so a new card goes to
    // the end of the row; a human hand of the same cards would be sorted around its meld.
    EXPECT_EQ(hand->GetLastAvailableBeforeSequencesPosition(), 4);
    // Its melds are marked but not coloured.
    const Card* seven = hand->GetSequencedCards().front();
    EXPECT_TRUE(seven->inSequence());
    EXPECT_EQ(seven->cardImage()->color(), Color::white());
    // A face-up card that joins it turns face down.
    GameObject* pile = Rect("Pile", canvas, {0, 0}, Constants::cardSize);
    Card* up = MakeCard("9S", pile);
    up->SetReverse(false);
    hand->AssignNewChild(up->transform());
    EXPECT_TRUE(up->isReversed());
}

}  // namespace
}  // namespace gin::tabletest
