// The discard selectors of the five levels and the hand structure behind them.
#include "tests/game/ai/BotTestKit.h"

namespace gin::bottest {
namespace {

std::string Describe(const BotBrain::HandAnalysis& a) {
    std::string s;
    for (const CardPair& p : a.pairs) {
        s += test::Name(p.card1) + "-" + test::Name(p.card2);
        if (p.card3) s += "-" + test::Name(*p.card3);
        s += p.type == PairType::SameValue ? "(v) " : p.type == PairType::SameColor ? "(c) " : "(g) ";
    }
    return s + "| " + Names(a.singles);
}

TEST(DiscardSelectorsTest, HandStructure) {
    EXPECT_EQ(Describe(BotBrain::AnalyzeHandStructure(Cards("3H 5H 7H 9C"))), "3H-5H(c) 5H-7H(c) 3H-5H-7H(g) | 9C");
    EXPECT_EQ(Describe(BotBrain::AnalyzeHandStructure(Cards("4S 4D 6S"))), "4S-4D(v) 4S-6S(c) | ");
    EXPECT_EQ(Describe(BotBrain::AnalyzeHandStructure(Cards("5H 8H 5S KC"))), "5H-5S(v) | 8H KC");
    EXPECT_EQ(Describe(BotBrain::AnalyzeHandStructure({})), "| ");
}

TEST(DiscardSelectorsTest, LowAndMediumThrowTheSingleThenTheLeastSharedPairCard) {
    for (const AIDifficultyLevel level : {kLow, kMedium}) {
        Position p;
        p.random.frameworkInts = {0};
        EXPECT_EQ(Name(p.Brain(level).SelectCardByDifficulty(Cards("3H 5H 7H 9C"))), "9C");
        // All three hearts are shared (5H in three entries, 3H and 7H in two): the least shared
        // are weighed, and with nothing known of the human the 7H has more points.
        EXPECT_EQ(Name(p.Brain(level).SelectCardByDifficulty(Cards("3H 5H 7H"))), "7H");
    }
}

// The same candidates at each level. Pairs only: the 9s and 4-5 of spades, with both other 9s
// among the next stock cards. Singles: KD helps the human (who holds KS), AD helps nobody.
TEST(DiscardSelectorsTest, EachLevelOnFixedHands) {
    const AIDifficultyLevel undeclared0 = static_cast<AIDifficultyLevel>(0), undeclared7 = static_cast<AIDifficultyLevel>(7);
    struct Case {
        AIDifficultyLevel level;
        bool singlesHand;
        int scripted;  // Simple's engine draw, Low's framework draw
        const char* expected;
    };
    const Case cases[] = {
        {kSimple, false, 3, "4S"},  {kLow, false, 0, "9D"},  {kMedium, false, 0, "9D"},
        {kHigh, false, 0, "9D"},     // every pair card leaves three completable cards: most points
        {kExtreme, false, 0, "5S"},  // keeping the 9s keeps both 9s of the stock in reach
        {kSimple, true, 1, "AD"},   {kLow, true, 0, "KD"},   {kMedium, true, 0, "KD"},
        {kHigh, true, 0, "AD"},     {kExtreme, true, 0, "AD"},
        {undeclared0, true, 0, "KD"}, {undeclared7, true, 0, "KD"},
    };
    for (const Case& c : cases) {
        Position p;
        if (c.singlesHand) p.Human("2C 3C 4C 7D 8D KS QH JS 9H 6S");
        else p.Stock("9H 9S KC QD");
        if (c.level == kSimple) p.random.engineInts = {c.scripted};
        if (c.level == kLow && c.singlesHand) p.random.frameworkInts = {c.scripted};
        const char* hand = c.singlesHand ? "KD AD" : "9D 9C 5S 4S";
        EXPECT_EQ(Name(p.Brain(c.level).SelectCardByDifficulty(Cards(hand))), c.expected)
            << "level " << static_cast<int>(c.level) << " on " << hand;
    }
}

TEST(DiscardSelectorsTest, MediumThrowsTheHighestSingleFirstInOrderOnEqualPoints) {
    Position p;
    EXPECT_EQ(Name(p.Brain(kMedium).SelectCardByMediumAI(Cards("KC QD 2S"))), "KC");
    EXPECT_EQ(Name(p.Brain(kMedium).SelectCardByMediumAI(Cards("QD KC 2S"))), "QD");
}

TEST(DiscardSelectorsTest, HighThrowsTheLeastUsefulSingleWhenEverySingleLetsTheHumanGoDown) {
    Position p;
    // One card from going down: any single leaves the human's deadwood after discard at 10 or less.
    p.Human("2C 3C 4C 7D 7H 7S 9S 10S JS QH");
    BotBrain brain = p.Brain(kHigh);
    EXPECT_TRUE(brain.WouldSingleDiscardEnablePlayerWin(Card("KD")));
    EXPECT_TRUE(brain.WouldSingleDiscardEnablePlayerWin(Card("5C")));
    EXPECT_EQ(Name(brain.SelectCardByHighAI(Cards("5C KD"))), "KD") << "5C also extends the human's run";
}

TEST(DiscardSelectorsTest, NoSelectorOffersTheCardTakenFromTheDiscardPile) {
    for (const AIDifficultyLevel level : {kSimple, kLow, kMedium, kHigh, kExtreme}) {
        Position p;
        p.Taken("7H", false);
        EXPECT_EQ(Name(p.Brain(level).SelectCardByDifficulty(Cards("7H"))), "none") << static_cast<int>(level);
        // Protecting a card keeps it out instead (the draw decision's foresight).
        p.Taken("7H", true);
        EXPECT_EQ(Name(p.Brain(level).SelectCardByDifficulty(Cards("7H"), Card("7H"))), "none");
        EXPECT_EQ(p.random.draws, 0) << "no draw for an empty candidate set";
    }
}

}  // namespace
}  // namespace gin::bottest
