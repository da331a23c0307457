// The mask form of the hand analysis against the search over positions, which any list takes: on
// random hands in random order both must give the same results, field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/cards/CardMask.h"
#include "game/cards/LeastDeadwood.h"
#include "game/cards/PositionalAnalysis.h"
#include "tests/game/cards/CardTestUtil.h"

namespace gin {
namespace {

using test::Describe;
using test::Names;

// Kinds of deal: the whole deck; ranks Four to Nine (many runs and sets); ranks Five to Eight (ranks
// held four times that runs also want, where the exhaustive search needs its widened form).
enum class Deal { Uniform, MeldRich, Crowded };

std::vector<PlainCard> DealHand(std::mt19937& rng, int count, Deal kind) {
    std::vector<int> deck;
    for (int d = 0; d < 52; ++d) {
        const int rank = d % 13 + 1;
        if (kind == Deal::Uniform || (kind == Deal::MeldRich && rank >= 4 && rank <= 9) ||
            (kind == Deal::Crowded && rank >= 5 && rank <= 8))
            deck.push_back(d);
    }
    std::shuffle(deck.begin(), deck.end(), rng);
    std::vector<PlainCard> hand;
    for (int i = 0; i < count && i < static_cast<int>(deck.size()); ++i)
        hand.push_back(test::MakeCard(deck[static_cast<std::size_t>(i)]));
    return hand;
}

// Card ids decide the order inside a set and break ties in the sorts. Besides the deck's own ids,
// ids in reverse suit order and ids shared by every card of a rank (ties left to suit or hand order).
void RelabelIds(std::vector<PlainCard>& cards, int scheme) {
    for (PlainCard& c : cards) {
        const int suit = static_cast<int>(c.cardColor), rank = static_cast<int>(c.cardValue);
        if (scheme == 1) c.cardID = (3 - suit) * 13 + rank;
        if (scheme == 2) c.cardID = rank;
    }
}

void ExpectSameSearch(const MeldSearchResult& a, const MeldSearchResult& b, const std::vector<PlainCard>& cards) {
    EXPECT_EQ(a.strategy, b.strategy);
    EXPECT_EQ(a.deadwood, b.deadwood);
    EXPECT_EQ(a.colorFirstDeadwood, b.colorFirstDeadwood);
    EXPECT_EQ(a.valueFirstDeadwood, b.valueFirstDeadwood);
    EXPECT_EQ(a.intelligentDeadwood, b.intelligentDeadwood);
    EXPECT_EQ(a.intelligentWidened, b.intelligentWidened);
    EXPECT_TRUE(a.chosen == b.chosen) << Describe(cards, a.chosen) << " against " << Describe(cards, b.chosen);
}

void ExpectSameKnock(const KnockAnalysis& a, const KnockAnalysis& b) {
    EXPECT_EQ(a.winType, b.winType);
    EXPECT_EQ(a.knockScore, b.knockScore);
    EXPECT_EQ(a.bestDiscard, b.bestDiscard);
    EXPECT_EQ(a.canWin, b.canWin);
}

TEST(HandAnalysisForms, MaskFormMatchesThePositionSearch) {
    std::mt19937 rng(90210);
    int widened = 0, contested = 0, missed = 0;
    for (Deal kind : {Deal::Uniform, Deal::MeldRich, Deal::Crowded})
        for (int round = 0; round < 600; ++round) {
            // Mostly hands of 10 and 11 cards; some shorter lists, and a few up to the mask form's limit.
            const int count = round % 40 == 0  ? 13 + static_cast<int>(rng() % (kMaxMaskedCards - 12))
                              : round % 3 == 0 ? static_cast<int>(rng() % 13)
                                               : 10 + round % 2;
            std::vector<PlainCard> cards = DealHand(rng, count, kind);
            RelabelIds(cards, round % 5 == 0 ? 1 : (round % 5 == 1 ? 2 : 0));
            SCOPED_TRACE(Names(cards));
            MaskedHand hand;
            ASSERT_TRUE(MaskHand(cards, hand));
            contested += cardmask::HasContestedFourOfARank(hand.mask);

            EXPECT_TRUE(TryStrategy_ColorFirst(cards) == positional::TryStrategy_ColorFirst(cards));
            EXPECT_TRUE(TryStrategy_ValueFirst(cards) == positional::TryStrategy_ValueFirst(cards));
            for (bool widen : {false, true})
                EXPECT_TRUE(TryStrategy_Intelligent(cards, true, widen) == positional::TryStrategy_Intelligent(cards, true, widen));

            // The human's hand remembers the melds of the same cards in another order, so the
            // remembered melds really compete.
            std::vector<PlainCard> before = cards;
            std::shuffle(before.begin(), before.end(), rng);
            const SequencedCardIds previous = RememberSequencedCardIds(before, positional::FindBestSequences(before, false, {}).chosen);
            for (bool isBot : {true, false})
                for (const SequencedCardIds* remembered : {&previous, static_cast<const SequencedCardIds*>(nullptr)}) {
                    const SequencedCardIds& p = remembered ? *remembered : SequencedCardIds{};
                    const MeldSearchResult fast = FindBestSequences(cards, isBot, p);
                    ExpectSameSearch(fast, positional::FindBestSequences(cards, isBot, p), cards);
                    widened += fast.intelligentWidened;
                    missed += !fast.intelligentWidened && fast.intelligentDeadwood > fast.deadwood;
                }

            const int taken = cards.empty() ? -1 : static_cast<int>(rng() % (cards.size() + 1)) - 1;
            ExpectSameKnock(AnalyseKnock(cards, taken), positional::AnalyseKnock(cards, taken));

            LeastDeadwood masked(cards), byPositions(cards, LeastDeadwood::ByPositions{});
            EXPECT_EQ(masked.OfAll(), byPositions.OfAll());
            for (int p = -1; p <= static_cast<int>(cards.size()); ++p) EXPECT_EQ(masked.Without(p), byPositions.Without(p)) << p;
            const uint64_t subset = (uint64_t{rng()} << 32 | rng());
            EXPECT_EQ(masked.OfSubset(subset), byPositions.OfSubset(subset));
            if (::testing::Test::HasFailure()) return;
        }
    // The sample reaches the rare paths: contested ranks of four, the widened search, and an
    // exhaustive search that stays above a greedy strategy's least deadwood.
    EXPECT_GT(contested, 100);
    EXPECT_GT(widened, 10);
    EXPECT_GT(missed, 10);
}

// Ranks of four whose three the exhaustive search cannot choose freely: how far it gets decides
// whether it is widened, and is reported as its deadwood.
TEST(HandAnalysisForms, WhereTheExhaustiveSearchFallsShort) {
    struct Case {
        const char* hand;
        int least;
        int plain;  // what the exhaustive search reaches with its plain set choices
        bool widened;
    };
    const Case cases[] = {
        // 7H would have to leave the Sevens for 5H 6H 7H, whose lowest card lies after the last
        // Seven; the plain search keeps all four Sevens and leaves 5H 6H KS.
        {"7C 7D 7H 7S 8C 8D 8H 6H 5H KS", 10, 21, true},
        // The same run starting before the last Seven: the search takes 7C 7D 7S after it.
        {"5H 7C 7D 7H 6H 7S 8C 8D 8H KS", 10, 10, false},
        // Colour-first reaches 10; the exhaustive search, held to 9C 9D 9S or all four Nines, 17.
        {"9H 6S 9D 8C 9S 4S 8S 9C 8D 8H 7C", 10, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        const auto cards = test::Hand(c.hand);
        EXPECT_EQ(CalculateDeadwoodForStrategy(cards, TryStrategy_Intelligent(cards, true)), c.plain);
        for (bool isBot : {true, false}) {
            const MeldSearchResult r = FindBestSequences(cards, isBot, {});
            EXPECT_EQ(r.deadwood, c.least);
            EXPECT_EQ(r.intelligentDeadwood, c.widened ? c.least : c.plain);
            EXPECT_EQ(r.intelligentWidened, c.widened);
            ExpectSameSearch(r, positional::FindBestSequences(cards, isBot, {}), cards);
        }
    }
}

// Lists that are no hand of one deck take the search over positions, with its results unchanged.
TEST(HandAnalysisForms, OtherListsKeepThePositionSearch) {
    const auto twoDecks = test::Hand("7H 7H 8H 9H 7C 7D KS");  // two Sevens of hearts
    MaskedHand hand;
    EXPECT_FALSE(MaskHand(twoDecks, hand));
    std::vector<PlainCard> renumbered = twoDecks;
    for (std::size_t i = 0; i < renumbered.size(); ++i) renumbered[i].uid = static_cast<int>(i);
    ExpectSameSearch(FindBestSequences(renumbered, true, {}), positional::FindBestSequences(renumbered, true, {}), renumbered);
    EXPECT_EQ(LeastDeadwood(renumbered).OfAll(), 10);  // both Sevens of hearts melded: 7H 8H 9H and 7H 7C 7D

    std::vector<PlainCard> outside = test::Hand("2C 3C 4C 9D");
    outside[3].cardValue = static_cast<CardValue>(14);
    EXPECT_FALSE(MaskHand(outside, hand));
    EXPECT_EQ(LeastDeadwood(outside).OfAll(), 10);

    std::mt19937 rng(5);
    std::vector<PlainCard> many = DealHand(rng, kMaxMaskedCards + 1, Deal::Uniform);
    EXPECT_FALSE(MaskHand(many, hand));
    LeastDeadwood original(many);
    const LeastDeadwood copy = original;  // a copy carries its own memo
    EXPECT_EQ(LeastDeadwood(copy).Without(3), LeastDeadwood(many, LeastDeadwood::ByPositions{}).Without(3));
    EXPECT_EQ(original.OfAll(), LeastDeadwood(many, LeastDeadwood::ByPositions{}).OfAll());
}

}  // namespace
}  // namespace gin
