// The discard pipeline: the steered rounds' rules, the level's choice and the fallbacks that
// always end with a card of the hand.
#include "tests/game/ai/BotTestKit.h"

namespace gin::bottest {
namespace {

TEST(DiscardChoiceTest, FirstRoundsThrowTheStockCardAtOnce) {
    // The drawn 7H completes 5-7 of hearts; the loose KC would be the level's choice.
    struct Case {
        int round;
        const char* thrown;
    };
    for (const Case c : {Case{1, "7H"}, Case{2, "7H"}, Case{4, "7H"}, Case{3, "KC"}, Case{5, "KC"}}) {
        Position p;
        p.Bot("5H 6H 7H 9C 9D 9S JD QD KD 2S KC").Taken("7H", true);
        p.steering.totalRoundsCount = c.round;
        EXPECT_EQ(Name(p.Brain(kMedium).GetWasteCardToDiscard()), c.thrown) << "round " << c.round;
    }
}

TEST(DiscardChoiceTest, OneCardFromTheTargetKeepsTheDrawUnlessAUselessCardIsWorthMore) {
    // Nine melded cards, a lone card and the card drawn this turn.
    struct Case {
        const char* lone;
        const char* drawn;
        bool fromStock;
        const char* thrown;
    };
    const Case cases[] = {
        {"3C", "KS", true, "KS"},   // the Three has fewer points than the King drawn
        {"QC", "2S", true, "QC"},   // the Queen has more points than the Two drawn
        {"3C", "KS", false, "3C"},  // a card from the discard pile stays
    };
    for (const Case& c : cases) {
        Position p;
        p.Bot(std::string("4H 5H 6H 8S 9S 10S JC JD JH ") + c.lone + " " + c.drawn).Taken(c.drawn, c.fromStock);
        p.steering.totalRoundsCount = 7;
        p.steering.isAIOneCardAwayFromTarget = [] { return true; };
        EXPECT_EQ(Name(p.Brain(kMedium).GetWasteCardToDiscard()), c.thrown) << c.lone << " and " << c.drawn;
    }
}

TEST(DiscardChoiceTest, CompletelyUselessCard) {
    struct Case {
        const char* cards;
        const char* exclude;
        const char* useless;
    };
    const Case cases[] = {
        {"5H 7H", "", "none"},    // two apart: partners
        {"5H 8H", "", "5H"},      // three apart: not
        {"5H 5S", "", "none"},    // one value
        {"7H 5H", "7H", "5H"},    // the excluded card partners nobody
        {"KH AH", "", "KH"},      // the Ace is low only
        {"", "", "none"},
    };
    Position p;
    for (const Case& c : cases) {
        const MaybeCard exclude = *c.exclude ? MaybeCard{Card(c.exclude)} : std::nullopt;
        EXPECT_EQ(Name(p.Brain().FindCompletelyUselessCard(Cards(c.cards), exclude)), c.useless) << c.cards;
    }
}

TEST(DiscardChoiceTest, ConfiguredRoundForTheHumanThrowsWhatHelpsThemLeast) {
    // Every loose card of the computer helps the human: KC and 9D as partners (100), 4S by
    // completing 3-5 of spades (more). The least useful, then the most points: KC.
    Position p;
    p.Bot("10H JH QH 6C 6D 6S 2D 3D KC 9D 4S").Human("KH 9H 3S 5S 7C 7D 7H 2C 3C 4C").Taken("4S", true);
    p.steering.isInConfiguredRounds = true;
    p.steering.totalRoundsCount = 9;
    EXPECT_EQ(Name(p.Brain(kMedium).GetWasteCardToDiscard()), "KC");

    // With a harmless card the throw is a random one of the harmless cards.
    Position q;
    q.Bot("10H JH QH 6C 6D 6S 2D 3D KC JS 4S").Human("KH 9H 3S 5S 7C 7D 7H 2C 3C 4C").Taken("4S", true);
    q.steering.isInConfiguredRounds = true;
    q.steering.totalRoundsCount = 9;
    q.random.tableInts = {0};
    EXPECT_EQ(Name(q.Brain(kMedium).GetWasteCardToDiscard()), "JS");
}

TEST(DiscardChoiceTest, NarrowWinGinBreaksTheCheapestMeldNeverWithThePileCard) {
    // Melds A-3 of clubs (6 points), the sevens and 9-Q of spades; one loose KH: a gin hand.
    Position p;
    p.Bot("AC 2C 3C 7D 7H 7S 9S 10S JS QS KH");
    p.steering.interferenceSource = InterferenceSourceType::NarrowWin;
    p.steering.isInterferenceEnabled = true;
    p.Taken("KH", true);
    EXPECT_EQ(Name(p.Brain().GetWasteCardToDiscard()), "AC");
    p.Taken("AC", false);
    EXPECT_EQ(Name(p.Brain().GetWasteCardToDiscard()), "2C");
}

TEST(DiscardChoiceTest, InterferenceRoundStoresTheMemorysLevelExceptInCloseCallRounds) {
    struct Case {
        InterferenceSourceType source;
        bool stored;
    };
    for (const Case c : {Case{InterferenceSourceType::WinRate, true}, Case{InterferenceSourceType::NarrowWin, false},
                         Case{InterferenceSourceType::CloseCall, false}}) {
        Position p;
        FakeRoundMemory memory;
        memory.level = kExtreme;
        p.Bot("4H 5H 6H 9C 9D 9S 2S 7D QC KD 8S").Taken("8S", true);
        p.steering.isInterferenceEnabled = true;
        p.steering.interferenceSource = c.source;
        p.steering.roundMemory = &memory;
        BotBrain brain = p.Brain(kLow);
        EXPECT_TRUE(brain.GetWasteCardToDiscard().has_value());
        EXPECT_EQ(memory.refreshes, 1);
        EXPECT_EQ(brain.levelToStore().has_value(), c.stored) << static_cast<int>(c.source);
        EXPECT_EQ(brain.Difficulty(), c.stored ? kExtreme : kLow);
    }
}

TEST(DiscardChoiceTest, WithoutAUsableLooseCardAValidHandCardGoes) {
    // Only the card just taken from the discard pile is loose: a melded card goes instead.
    Position p;
    p.Bot("4H 5H 6H 9C 9D 9S 10D JD QD KD 3S").Taken("3S", false);
    const MaybeCard thrown = p.Brain().GetWasteCardToDiscard();
    ASSERT_TRUE(thrown.has_value());
    EXPECT_NE(Name(thrown), "3S");

    // With every card melded the drawn stock card is simply thrown back.
    Position q;
    q.Bot("AC 2C 3C 7D 7H 7S 9S 10S JS QS KS").Taken("KS", true);
    EXPECT_EQ(Name(q.Brain().GetWasteCardToDiscard()), "KS");
}

TEST(DiscardChoiceTest, TheHandOverKeepsThePileCardUnlessItIsTheOnlyCard) {
    Position p;
    p.Bot("7H").Taken("7H", false);
    EXPECT_EQ(Name(p.Brain().GetAndDiscardCard()), "7H");
    Position empty;
    EXPECT_EQ(Name(empty.Brain().GetAndDiscardCard()), "none");

    // A pile card drawn in an early round is never thrown back (the stock card would be).
    Position q;
    q.Bot("4H 5H 6H 9C 9D 9S JD QD KD 2C 7C").Taken("7C", false);
    q.steering.totalRoundsCount = 1;
    const MaybeCard thrown = q.Brain().GetAndDiscardCard();
    EXPECT_TRUE(thrown && Name(thrown) != "7C");
}

}  // namespace
}  // namespace gin::bottest
