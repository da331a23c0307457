/*
 * Checks how a hand stores its cards, finds melds in them and reports what is left over. The tests
 * fill a HandModel, mark the game as started, sort or search, and then compare the card row and
 * the meld list as text. The order of those calls matters, because sorting and searching leave the
 * hand as it was until the start flag is set. Melds found by one search also feed the next one
 * when the hand belongs to the human.
 */
#include <gtest/gtest.h>

#include "engine/base/PlatformLog.h"
#include "game/cards/Constants.h"
#include "game/cards/HandModel.h"
#include "tests/game/cards/CardTestUtil.h"

namespace gin {
namespace {

using test::Card;
using test::Hand;
using test::Names;

// Joins the melds in list order, so a comparison pins the order of the melds as well as the cards
// inside them. A hand without melds gives an empty string.
std::string MeldText(const HandModel& hand) {
    std::string s;
    for (const CardsSequence& m : hand.GetSequencesList()) {
        if (!s.empty()) s += " | ";
        s += Names(m.cardsInSequence);
    }
    return s;
}

class HandModelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlatformLog::SetEchoToStderr(false); }
    // The echo switch is static and outlives the fixture, so it is turned back on for whatever
    // runs next in the same process.
    void TearDown() override { engine::PlatformLog::SetEchoToStderr(true); }
};

TEST_F(HandModelTest, CardsAreObjectsWithDistinctUids) {
    HandModel hand;
    auto cards = Hand("2C 3C 4C");
    EXPECT_TRUE(hand.SetCards(cards));
    cards.push_back(cards[0]);  // the same object twice
    // A refused list must leave the old cards in place: the count below stays 3 although four
    // entries were offered.
    EXPECT_FALSE(hand.SetCards(cards));
    EXPECT_EQ(hand.Count(), 3);
    EXPECT_FALSE(hand.InsertCard(Card("3C"), 0));
    // An index past the end is accepted and appends the card, while the 3C above is refused
    // because the hand already holds it.
    EXPECT_TRUE(hand.InsertCard(Card("9S"), 99));
    EXPECT_EQ(Names(hand.GetCards()), "2C 3C 4C 9S");
    EXPECT_TRUE(hand.RemoveCard(Card("3C").uid));
    EXPECT_FALSE(hand.RemoveCard(Card("3C").uid));
    ASSERT_NE(hand.GetCardFromHand(Card("9S").cardID), nullptr);
    EXPECT_EQ(hand.GetCardFromHand(12345), nullptr);
}

TEST_F(HandModelTest, NothingHappensBeforeTheGameHasStarted) {
    HandModel hand;
    hand.SetCards(Hand("KD 7H 2C 7S 7D"));
    hand.SortCards();
    EXPECT_FALSE(hand.AutomaticFindSequences());
    EXPECT_EQ(Names(hand.GetCards()), "KD 7H 2C 7S 7D");
    EXPECT_TRUE(hand.GetSequencesList().empty());
    // The hand contains 7H 7S 7D, so the empty meld list below comes from the None method and not
    // from a lack of melds.
    hand.gameIsStarted = true;
    hand.sortingMethod = SortingMethod::None;
    hand.SortCards();  // None: no sort, no search
    EXPECT_TRUE(hand.GetSequencesList().empty());
}

TEST_F(HandModelTest, SortSearchAndRelay) {
    HandModel hand;
    hand.gameIsStarted = true;
    hand.SetCards(Hand("KD 9S 8H 4S 7H 2C 4C 9H QS 4D"));
    hand.SortCards();
    EXPECT_EQ(MeldText(hand), "4C 4D 4S | 7H 8H 9H");
    EXPECT_EQ(hand.GetSequencesList()[0].sequenceColor, Constants::sequenceColors[0]);
    EXPECT_EQ(Names(hand.GetCards()), "4C 4D 4S 7H 8H 9H 2C 9S QS KD");
    EXPECT_EQ(Names(hand.GetSequencedCards()), "4C 4D 4S 7H 8H 9H");
    // Loose cards come back highest rank first, the reverse of their order in the row above.
    EXPECT_EQ(Names(hand.GetNotSequencedCards()), "KD QS 9S 2C");
    // KD 10, QS 10, 9S 9 and 2C 2 make 31 loose points; the Fours give 12 and the heart run 24, so
    // the melds score 36.
    EXPECT_EQ(hand.GetDeadwoodPoints(), 31);
    EXPECT_EQ(hand.GetSequencesScore(), 36);
    EXPECT_TRUE(hand.IsThisCardIsInAnySequence(Card("8H").uid));

    hand.ChangeHandType(SequenceHorizontalPosition::Right);
    EXPECT_EQ(Names(hand.GetCards()), "2C 9S QS KD 4C 4D 4S 7H 8H 9H");
    hand.ChangeSortingType(SortingMethod::Colors);
    EXPECT_EQ(Names(hand.GetCards()), "2C KD 9S QS 4C 4D 4S 7H 8H 9H");
    EXPECT_EQ(SortingMethodFromSetting(1), SortingMethod::Values);
    EXPECT_EQ(SortingMethodFromSetting(2), SortingMethod::Colors);
}

TEST_F(HandModelTest, EqualLooseRanksKeepHandOrder) {
    HandModel hand;
    hand.gameIsStarted = true;
    hand.SetCards(Hand("9S 2C 9D KH 9C"));
    // Ranks descend, but the three Nines stay as they were dealt: spade, diamond, club.
    EXPECT_EQ(Names(hand.GetNotSequencedCards()), "KH 9S 9D 9C 2C");  // before any search: all loose
}

// The human's hand remembers its melds: the first search of a round goes by priority, the next one
// keeps what it can of the previous melds. The computer's hand remembers nothing.
TEST_F(HandModelTest, HumanHandKeepsItsPreviousMelds) {
    for (bool isBot : {false, true}) {
        SCOPED_TRACE(isBot ? "computer" : "human");
        HandModel hand(isBot);
        hand.gameIsStarted = true;
        hand.SetCards(Hand("4H 5H 6H 7H 2C 7D 9D QS KS"));
        ASSERT_TRUE(hand.AutomaticFindSequences());
        EXPECT_EQ(MeldText(hand), "4H 5H 6H 7H");
        // One entry is remembered per meld, here the single run 4H to 7H.
        EXPECT_EQ(hand.previousSequencedCardIds().size(), isBot ? 0u : 1u);

        // Index 5 puts 7S between 2C and 7D. That place shows up later: the human's set reads 7H
        // 7S 7D in hand order, the computer's 7D 7H 7S.
        ASSERT_TRUE(hand.InsertCard(Card("7S"), 5));
        ASSERT_EQ(Names(hand.GetCards()), "4H 5H 6H 7H 2C 7S 7D 9D QS KS");
        hand.AutomaticFindSequences();
        EXPECT_EQ(hand.GetLastSearch().strategy, isBot ? MeldStrategy::ValueFirst : MeldStrategy::Intelligent);
        EXPECT_EQ(MeldText(hand), isBot ? "7D 7H 7S | 4H 5H 6H" : "4H 5H 6H | 7H 7S 7D");
        // The row does not follow the meld list blindly: the computer's list starts with the
        // Sevens, yet 4H 5H 6H is laid out first.
        EXPECT_EQ(Names(hand.GetCards()), isBot ? "4H 5H 6H 7D 7H 7S 2C 9D QS KS" : "4H 5H 6H 7H 7S 7D 2C 9D QS KS");

        hand.ResetState();
        EXPECT_FALSE(hand.gameIsStarted);
        EXPECT_TRUE(hand.GetSequencesList().empty());
        EXPECT_TRUE(hand.previousSequencedCardIds().empty());
    }
}

TEST_F(HandModelTest, QuickScanReplacesMeldsUntilTheNextSearch) {
    HandModel hand(true);
    hand.gameIsStarted = true;
    hand.SetCards(Hand("5H 6H 7C 7D 7H 8C 9C KD QS"));
    hand.AutomaticFindSequences();
    const std::string own = MeldText(hand);
    // This is a copy, so the candidate 7S is scanned without joining the hand, and the search
    // further down works on the nine held cards again.
    std::vector<PlainCard> withCandidate = hand.GetCards();
    withCandidate.push_back(Card("7S"));
    // The four Sevens leave 5, 6, 8, 9, 10 and 10, which is 48.
    EXPECT_EQ(hand.FindSequencesByValueFirst(withCandidate), 48);
    EXPECT_EQ(MeldText(hand), "7C 7D 7H 7S");
    hand.AutomaticFindSequences();
    EXPECT_EQ(MeldText(hand), own);
}

TEST_F(HandModelTest, KnockAndHintSpeakOfUids) {
    HandModel hand;
    hand.gameIsStarted = true;
    hand.SetCards(Hand("AC 2C 3C 5D 6D 7D 8H 8S 8C 4S KH"));
    hand.SortCards();
    const int king = Card("KH").uid;
    // The uid passed in names a card that may not be discarded. With the king barred, 4S goes and
    // the king's 10 points stay; without the bar the king goes and 4 points stay.
    KnockAnalysis k = hand.CheckKnock(king);
    ASSERT_GE(k.bestDiscard, 0);
    EXPECT_EQ(test::Name(hand.GetCards()[static_cast<std::size_t>(k.bestDiscard)]), "4S");
    EXPECT_EQ(k.knockScore, 10);
    k = hand.CheckKnock();
    EXPECT_EQ(test::Name(hand.GetCards()[static_cast<std::size_t>(k.bestDiscard)]), "KH");
    EXPECT_EQ(k.knockScore, 4);
    EXPECT_EQ(hand.GetDeadwoodPoints(), 14);
    ASSERT_NE(hand.GetRecommendedDiscardCard(king), nullptr);
    EXPECT_EQ(test::Name(*hand.GetRecommendedDiscardCard(king)), "4S");
    EXPECT_EQ(test::Name(*hand.GetRecommendedDiscardCard()), "KH");
}

TEST_F(HandModelTest, AllMeldedHand) {
    HandModel hand;
    hand.gameIsStarted = true;
    // All eleven cards fit, for example as AC to 4C, 5D 6D 7D and the four Eights, so there is no
    // loose card to recommend and the result is Big Gin.
    hand.SetCards(Hand("8D AC 8H 2C 3C 8C 4C 5D 6D 7D 8S"));
    hand.SortCards();
    EXPECT_TRUE(hand.GetNotSequencedCards().empty());
    EXPECT_EQ(hand.GetDeadwoodPoints(), 0);
    EXPECT_EQ(hand.GetRecommendedDiscardCard(), nullptr);
    EXPECT_EQ(hand.CheckKnock().winType, WinType::BigGin);
    EXPECT_TRUE(hand.CheckKnock().canWin);
}

}  // namespace
}  // namespace gin
