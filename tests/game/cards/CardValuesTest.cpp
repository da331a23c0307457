/*
 * Checks the plain card values, the table constants, the melds and the list helpers without any
 * table objects. Hands are written as text and parsed into cards whose id is the deck index and
 * whose uid is a different number, then passed to the code under test. Card results are mostly
 * turned back into text for the comparison, so a failure shows readable names. Two notions of
 * equality run through the tests: cards compare as objects, by uid as well as face, while card
 * data compares by suit and value. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/cards/CardsExtensions.h"
#include "game/cards/CardsSequence.h"
#include "game/rules/Constants.h"
#include "tests/game/cards/CardTestUtil.h"

namespace gin {
namespace {

using test::Card;
using test::Hand;
using test::Names;

TEST(CardValues, PointsNamesAndSymbols) {
    const std::pair<CardValue, int> points[] = {{CardValue::Ace, 1}, {CardValue::Two, 2}, {CardValue::Seven, 7},
                                                {CardValue::Ten, 10}, {CardValue::Jack, 10}, {CardValue::Queen, 10},
                                                {CardValue::King, 10}};
    for (auto [v, p] : points) EXPECT_EQ(GetCardPointsValue(v), p) << static_cast<int>(v);
    EXPECT_STREQ(GetColorSymbol(CardColor::clubs), "♣");
    EXPECT_STREQ(GetColorSymbol(CardColor::spades), "♠");
    // Suits run from 0 to 3, so 4 and -1 are the nearest values outside. They give a question
    // mark, and a card value out of range prints as its number.
    EXPECT_STREQ(GetColorSymbol(static_cast<CardColor>(4)), "?");
    EXPECT_STREQ(GetColorSymbol(static_cast<CardColor>(-1)), "?");
    EXPECT_EQ(ToString(CardValue::Ace), "Ace");
    EXPECT_EQ(ToString(static_cast<CardValue>(14)), "14");
}

TEST(CardValues, CardDataPrintsHashesAndComparesByValue) {
    const CardData queenOfHearts(CardColor::hearts, CardValue::Queen);
    EXPECT_EQ(queenOfHearts.ToString(), "hearts Queen");
    // With hearts as 2 and the queen as 12, the hash 212 equals suit × 100 + value.
    EXPECT_EQ(queenOfHearts.GetHashCode(), 212);
    EXPECT_EQ(queenOfHearts, CardData(CardColor::hearts, CardValue::Queen));
    EXPECT_NE(queenOfHearts, CardData(CardColor::spades, CardValue::Queen));
    // A set drops duplicates, so 52 entries mean that no two cards share a hash.
    std::set<int> hashes;
    for (int s = 0; s < 4; ++s)
        for (int v = 1; v <= 13; ++v) hashes.insert(CardData(static_cast<CardColor>(s), static_cast<CardValue>(v)).GetHashCode());
    EXPECT_EQ(hashes.size(), 52u);
}

TEST(CardValues, PlainCardsCompareAsObjects) {
    // Both calls give the same uid, 1000 + 32 × 7 = 1224, because it is derived from the deck
    // index. That is why two separately parsed cards are equal until one uid is changed.
    PlainCard a = Card("7H"), b = Card("7H");
    EXPECT_EQ(a, b);
    b.uid += 1;  // another object with the same face
    EXPECT_NE(a, b);
    EXPECT_EQ(a.ToCardData(), b.ToCardData());
}

TEST(Constants, TableValues) {
    EXPECT_EQ(Constants::CARDS_IN_START_HAND, 10);
    EXPECT_EQ(Constants::MAX_CARDS_ON_HAND, 11);
    EXPECT_EQ(Constants::POINTS_REQUIRED_TO_KNOCK, 10);
    EXPECT_EQ(Constants::SEED_INCREASE_STEP, 100000);
    EXPECT_EQ(Constants::cardSize, engine::Vector2(190, 271.25f));
    // The meld colours in their 8-bit form.
    const engine::Color32 expected[] = {{252, 206, 201, 255}, {255, 244, 165, 255}, {185, 214, 255, 255}};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine::Color32(Constants::sequenceColors[static_cast<std::size_t>(i)]), expected[i]);
    // An index beyond the three colours checked above still yields one of them, so a caller may
    // pass a larger meld number.
    EXPECT_EQ(Constants::SequenceColorAt(5), Constants::sequenceColors[2]);
}

TEST(Constants, NicknamesHaveTheHandleForm) {
    std::set<std::string_view> distinct;
    int withDot = 0;
    for (std::string_view n : Constants::namesArray) {
        distinct.insert(n);
        EXPECT_GE(n.size(), 4u) << n;
        EXPECT_LE(n.size(), 15u) << n;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char c : n) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '.') << n;
        // Adds 1 for each name that contains a dot, however many dots it has.
        withDot += n.find('.') != std::string_view::npos;
    }
    // The set ignores repeats, so adding a new name changes this number, while adding a duplicate
    // does not.
    EXPECT_EQ(distinct.size(), 61u);
    EXPECT_EQ(withDot, 1);
}

// The layoff test never extends the meld, so two cards that only fit one after the other do not.
TEST(CardsSequence, LayoffFitWithoutChaining) {
    struct Case {
        const char* meld;
        TypeOfSequence type;
        const char* card;
        const char* fittedCard;  // nullptr: does not fit
    };
    // The fitted card is the meld card that the new one goes next to. AH goes below 2H and 5H goes
    // above 4H, so a run answers with its near end; the set of sevens answers with its first card,
    // 7C.
    const Case cases[] = {
        {"2H 3H 4H", TypeOfSequence::Run, "AH", "2H"},
        {"2H 3H 4H", TypeOfSequence::Run, "5H", "4H"},
        {"2H 3H 4H", TypeOfSequence::Run, "5S", nullptr},
        {"2H 3H 4H", TypeOfSequence::Run, "6H", nullptr},
        {"5H 6H 7H", TypeOfSequence::Run, "8H", "7H"},
        {"5H 6H 7H", TypeOfSequence::Run, "9H", nullptr},  // would need the 8 laid first
        {"JD QD KD", TypeOfSequence::Run, "10D", "JD"},
        {"JD QD KD", TypeOfSequence::Run, "10C", nullptr},
        {"7C 7D 7H", TypeOfSequence::Set, "7S", "7C"},
        {"7C 7D 7H", TypeOfSequence::Set, "8C", nullptr},
    };
    for (const Case& c : cases) {
        const auto cards = Hand(c.meld);
        const CardsSequence meld(cards, Constants::sequenceColors[0], c.type);
        const PlainCard stale;
        // The pointer starts on an unrelated card, so a call that left it untouched would fail in
        // both branches: a fit must point it at a meld card and a refusal must set it to null.
        const PlainCard* fitted = &stale;  // must be overwritten either way
        const bool fits = meld.TryFitThisCardToSequence(Card(c.card), fitted);
        EXPECT_EQ(fits, c.fittedCard != nullptr) << c.meld << " + " << c.card;
        if (c.fittedCard) {
            // Stops the test before the next line would dereference a null pointer.
            ASSERT_NE(fitted, nullptr);
            EXPECT_EQ(test::Name(*fitted), c.fittedCard) << c.meld << " + " << c.card;
        } else {
            EXPECT_EQ(fitted, nullptr);
        }
    }
    // A meld copies its cards and does not grow by a fit.
    auto cards = Hand("5H 6H 7H");
    const CardsSequence run(cards, Constants::sequenceColors[1], TypeOfSequence::Run);
    // Emptying the source list shows that the meld holds its own cards; a mere view of the list
    // would have nothing left to fit against.
    cards.clear();
    const PlainCard* fitted = nullptr;
    ASSERT_TRUE(run.TryFitThisCardToSequence(Card("8H"), fitted));
    // 9H is still refused after 8H was accepted, because the test for a fit leaves the run at 5 to
    // 7. Laying the card down is a separate step.
    EXPECT_FALSE(run.TryFitThisCardToSequence(Card("9H"), fitted));
    EXPECT_EQ(run.GetCardsOfThisSequence().size(), 3u);
}

TEST(CardsSequence, IdentityScoreAndEmptyMeld) {
    const auto cards = Hand("QS QH QD");
    const CardsSequence set(cards, Constants::sequenceColors[0], TypeOfSequence::Set);
    EXPECT_TRUE(set.HasThisCardInSequence(Card("QH")));
    PlainCard twin = Card("QH");
    // A uid of -5 cannot come from the parser, whose uids start at 1000, so the twin equals no
    // card of the meld despite its face.
    twin.uid = -5;
    EXPECT_FALSE(set.HasThisCardInSequence(twin));  // same face, another object
    EXPECT_EQ(set.GetSequenceDeadwoodScore(), 30);
    // A set has no single suit. This one reports spades, the suit of QS, which is listed first.
    EXPECT_EQ(set.GetSequenceColor(), CardColor::spades);
    EXPECT_EQ(set.GetSequenceValue(), CardValue::Queen);

    const CardsSequence empty;
    // An empty meld answers with clubs and Ace instead of failing, so these values do not prove
    // that it holds a card. Even AC, which matches both, does not fit it.
    EXPECT_EQ(empty.GetSequenceColor(), CardColor::clubs);
    EXPECT_EQ(empty.GetSequenceValue(), CardValue::Ace);
    const PlainCard* fitted = nullptr;
    EXPECT_FALSE(empty.TryFitThisCardToSequence(Card("AC"), fitted));
    const CardsSequence melds[] = {set, CardsSequence(Hand("2C 3C 4C"), Constants::sequenceColors[1], TypeOfSequence::Run)};
    // The queens count 3 × 10 and the run 2 + 3 + 4, which makes 39.
    EXPECT_EQ(CardsExtensions::GetSequencesScore(melds), 39);
}

TEST(CardsExtensions, SortsBreakTiesByCardId) {
    std::vector<PlainCard> cards = Hand("9S 2H 9C KD 2C 9H");
    // Equal values are ordered by id, so by suit: 9C has id 8, 9H has 34 and 9S has 47. Without
    // that second key the order of equal cards could depend on the input.
    EXPECT_EQ(Names(CardsExtensions::SortCardsByValue(cards)), "2C 2H 9C 9H 9S KD");
    EXPECT_EQ(Names(CardsExtensions::SortCardsByColor(cards)), "2C 9C KD 2H 9H 9S");
    // The same result whatever the input order.
    std::reverse(cards.begin(), cards.end());
    EXPECT_EQ(Names(CardsExtensions::SortCardsByValue(cards)), "2C 2H 9C 9H 9S KD");
    EXPECT_EQ(Names(CardsExtensions::SortCardsByColor(cards)), "2C 9C KD 2H 9H 9S");
}

TEST(CardsExtensions, ListHelpers) {
    std::vector<int> list{3};
    const std::vector<int> front{1, 2, 3};
    // New values go in front of the existing ones and keep their own order. The 3 is already
    // present and is not inserted again.
    CardsExtensions::InsertUniqueValues(list, std::span<const int>(front));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    const std::vector<int> more{3, 4, 4};
    // The value 4 appears twice in the input but is added once, so a value must also be checked
    // against those added in the same call.
    CardsExtensions::AddUniqueValues(list, std::span<const int>(more));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));

    std::vector<PlainCard> cards = Hand("2C 3C 4C 5C");
    // 9C is not in the list and is skipped without effect. The cards that stay keep their order.
    CardsExtensions::RemoveCardsFromList(cards, Hand("3C 5C 9C"));
    EXPECT_EQ(Names(cards), "2C 4C");
}

TEST(CardsExtensions, RandomElementIsAlwaysOneOfTheListAndNoneWhenEmpty) {
    const std::vector<int*> none;
    // With nothing to pick from, the result is the default of the element type: null for pointers,
    // 0 for int. For int this looks the same as a picked 0, so callers that care must check for an
    // empty list first.
    EXPECT_EQ(CardsExtensions::GetRandomElementFromList(none), nullptr);
    EXPECT_EQ(CardsExtensions::GetRandomElementFromArray(std::span<const int>()), 0);

    const std::vector<std::string> names{"a", "b", "c"};
    std::set<std::string> seen;
    // 300 uniform picks of three: every index, the last included, shows up.
    for (int i = 0; i < 300; ++i) {
        const std::string pick = CardsExtensions::GetRandomElementFromList(names);
        ASSERT_TRUE(pick == "a" || pick == "b" || pick == "c") << pick;
        seen.insert(pick);
    }
    // With uniform picks, the chance that one of three names is missing after 300 tries is about 3
    // × (2/3)^300, far too small to fail by accident.
    EXPECT_EQ(seen.size(), 3u);
    const std::vector<int> one{7};
    EXPECT_EQ(CardsExtensions::GetRandomElementFromArray(std::span<const int>(one)), 7);
}

}  // namespace
}  // namespace gin
