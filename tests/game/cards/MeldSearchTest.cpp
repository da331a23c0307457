/*
 * Tests the search that splits a hand into runs and sets with the least deadwood. Known hands pin
 * the result of the three strategies and the choice among them, and random hands are compared with
 * an independent brute-force reference. An Arrangement refers to cards by their position in the
 * list it was made from, so it has to be read together with that same list in the same order. The
 * remaining tests cover the self-check messages, the scans over neighbouring cards, and the step
 * that turns an arrangement into coloured melds and a card row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

#include "engine/base/PlatformLog.h"
#include "game/cards/Constants.h"
#include "game/cards/LeastDeadwood.h"
#include "game/cards/MeldSearch.h"
#include "tests/game/cards/CardTestUtil.h"

namespace gin {
namespace {

using test::Describe;
using test::Hand;
using test::Names;

// ---- Reference: least deadwood by brute force over every subset that is a valid meld ----------

bool IsValidMeld(const std::vector<PlainCard>& m) {
    // Two cards of one rank would pass the tests below, so the minimum size has to be checked
    // first.
    if (m.size() < 3) return false;
    bool sameRank = true;
    for (const PlainCard& c : m) sameRank &= c.cardValue == m[0].cardValue;
    // Cards of one rank can only be a set, so the answer is final here. More than four would mean
    // a repeated card.
    if (sameRank) return m.size() <= 4;
    std::vector<int> ranks;
    for (const PlainCard& c : m) {
        if (c.cardColor != m[0].cardColor) return false;
        ranks.push_back(static_cast<int>(c.cardValue));
    }
    // Sorting makes the check independent of the order in which the meld lists its cards; after
    // it, neighbours must differ by exactly one.
    std::sort(ranks.begin(), ranks.end());
    for (std::size_t i = 1; i < ranks.size(); ++i)
        if (ranks[i] != ranks[i - 1] + 1) return false;
    return true;
}

// Lists the valid melds as bit masks, then tries the combinations that share no card and subtracts
// the best melded points from the hand's total. It uses none of the searched code, so a mistake
// there cannot hide here. The cost grows with 2 to the power n: eleven cards mean 2047 masks.
int ReferenceLeastDeadwood(const std::vector<PlainCard>& cards) {
    // Every subset of three or more cards that is a valid meld, straight from the definition.
    const int n = static_cast<int>(cards.size());
    std::vector<std::pair<unsigned, int>> melds;  // mask, points
    for (unsigned mask = 1; mask < (1u << n); ++mask) {
        int count = 0, pts = 0;
        unsigned ranks = 0;
        bool sameRank = true, sameSuit = true;
        const PlainCard* first = nullptr;
        for (int i = 0; i < n; ++i) {
            if (!(mask & (1u << i))) continue;
            const PlainCard& c = cards[static_cast<std::size_t>(i)];
            if (!first) first = &c;
            sameRank &= c.cardValue == first->cardValue;
            sameSuit &= c.cardColor == first->cardColor;
            ranks |= 1u << static_cast<int>(c.cardValue);
            pts += c.GetCardPointsValue();
            ++count;
        }
        if (count < 3) continue;
        // Isolates the lowest set bit. Adding it to ranks carries through an unbroken block and
        // clears it: 0111000 plus 0001000 is 1000000, which shares no bit with ranks. With a gap,
        // 1011000 plus 0001000 is 1100000, and the bit above the gap remains in common.
        const unsigned low = ranks & (~ranks + 1);
        const bool consecutive = ((ranks + low) & ranks) == 0;  // one block of set bits
        // The bit count must equal the card count, since two cards of one rank would set the same
        // bit and vanish from the mask.
        const bool run = sameSuit && consecutive && std::popcount(ranks) == count;
        const bool set = sameRank && count <= 4;
        if (run || set) melds.emplace_back(mask, pts);
    }
    int total = 0;
    for (const PlainCard& c : cards) total += c.GetCardPointsValue();
    int best = 0;
    // The lambda receives itself as an argument because it cannot refer to its own name while its
    // type is being deduced. Starting the loop at i + 1 visits each combination of melds once, and
    // the used mask keeps a card out of two melds.
    auto walk = [&](auto&& self, std::size_t from, unsigned used, int melded) -> void {
        // Updated on entry to each call, so partial combinations count too, including the one with
        // no meld at all.
        best = std::max(best, melded);
        for (std::size_t i = from; i < melds.size(); ++i)
            if (!(melds[i].first & used)) self(self, i + 1, used | melds[i].first, melded + melds[i].second);
    };
    walk(walk, 0, 0, 0);
    return total - best;
}

// Draws distinct cards from the front of a shuffled deck. The generator is taken by reference so
// that successive deals differ. The count must not exceed the deck, which holds 6 ranks times 4
// suits, 24 cards, when meldRich is set.
std::vector<PlainCard> Deal(std::mt19937& rng, int count, bool meldRich) {
    std::vector<int> deck;
    for (int d = 0; d < 52; ++d)
        if (!meldRich || (d % 13 >= 3 && d % 13 <= 8)) deck.push_back(d);  // ranks 4..9: many runs and sets
    std::shuffle(deck.begin(), deck.end(), rng);
    std::vector<PlainCard> hand;
    for (int i = 0; i < count; ++i) hand.push_back(test::MakeCard(deck[static_cast<std::size_t>(i)]));
    return hand;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper only, and the
// calling test carries on.
void ExpectValidArrangement(const std::vector<PlainCard>& cards, const Arrangement& a) {
    uint64_t seen = 0;
    for (int k = 0; k < a.size(); ++k) {
        std::vector<PlainCard> meld;
        for (uint8_t p : a[k]) {
            // The bound is checked before the position is used as a shift count and as an index.
            ASSERT_LT(p, cards.size());
            ASSERT_FALSE(seen & (uint64_t{1} << p)) << "card used twice";
            seen |= uint64_t{1} << p;
            meld.push_back(cards[p]);
        }
        EXPECT_TRUE(IsValidMeld(meld)) << Names(meld);
    }
}

// Collects the Error messages logged during a test so they can be compared. The subscription
// captures this, so it has to be removed in TearDown before the fixture is destroyed.
class QuietLog : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformLog::SetEchoToStderr(false);
        m_Id = engine::PlatformLog::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        engine::PlatformLog::Unsubscribe(m_Id);
        engine::PlatformLog::SetEchoToStderr(true);
    }
    std::vector<std::string> errors;

private:
    int m_Id = 0;
};

// ---- The edge-case hands of the strategies and the choice --------------------------------------

struct StrategyCase {
    // One hand with the deadwood expected from each strategy run on its own, then the strategy and
    // melds the full search should settle on.
    const char* hand;  // in hand order
    bool isBot;
    int colorFirst, valueFirst, intelligent;
    const char* intelligentMelds;
    MeldStrategy chosen;
    const char* chosenMelds;
};

TEST(MeldSearch, StrategiesAndChoiceOnKnownHands) {
    const StrategyCase cases[] = {
        // The exhaustive search beats both greedy strategies.
        {"5H 6H 7C 7D 7H 7S 8C 9C KD QS", true, 34, 48, 31, "7C 8C 9C | 7D 7H 7S", MeldStrategy::Intelligent,
         "7C 8C 9C | 7D 7H 7S"},
        // Equal deadwood: the computer goes by priority (value-first).
        {"4H 5H 6H 7H 2C 7S 7D 9D QS KS", true, 45, 31, 31, "4H 5H 6H | 7H 7S 7D", MeldStrategy::ValueFirst,
         "7D 7H 7S | 4H 5H 6H"},
        // Nothing fits: no meld anywhere.
        {"AC 3D 5H 7S 9C JD KH 2S 4C 6D", true, 57, 57, 57, "", MeldStrategy::ValueFirst, ""},
        // Four Sevens and six loners: the one set of four, by priority value-first.
        {"7C 2D 7D 4H 7H 9S 7S JC KD QH", true, 45, 45, 45, "7C 7D 7H 7S", MeldStrategy::ValueFirst, "7C 7D 7H 7S"},
        // A long run crossing a set: value-first splits the run around the Sixes.
        {"3H 4H 5H 6H 7H 8H 9H 6S 6D KC", true, 22, 10, 10, "3H 4H 5H | 6H 6S 6D | 7H 8H 9H", MeldStrategy::ValueFirst,
         "6D 6H 6S | 3H 4H 5H | 7H 8H 9H"},
        // The first search of the human's hand also goes by priority alone.
        {"4H 5H 6H 7H 2C 7S 7D 9D QS KS", false, 45, 31, 31, "4H 5H 6H | 7H 7S 7D", MeldStrategy::ValueFirst,
         "7D 7H 7S | 4H 5H 6H"},
    };
    for (const StrategyCase& c : cases) {
        SCOPED_TRACE(c.hand);
        const auto cards = Hand(c.hand);
        EXPECT_EQ(CalculateDeadwoodForStrategy(cards, TryStrategy_ColorFirst(cards)), c.colorFirst);
        EXPECT_EQ(CalculateDeadwoodForStrategy(cards, TryStrategy_ValueFirst(cards)), c.valueFirst);
        const Arrangement exhaustive = TryStrategy_Intelligent(cards, c.isBot);
        EXPECT_EQ(CalculateDeadwoodForStrategy(cards, exhaustive), c.intelligent);
        // An empty string skips the comparison of melds; the deadwood above is still checked.
        if (*c.intelligentMelds) {
            EXPECT_EQ(Describe(cards, exhaustive), c.intelligentMelds);
        }
        // The empty last argument means no melds are remembered. That is why the human's row in
        // the table gets the value-first result at 31 against 31, just like the computer's.
        const MeldSearchResult r = FindBestSequences(cards, c.isBot, {});
        EXPECT_EQ(r.strategy, c.chosen);
        EXPECT_EQ(Describe(cards, r.chosen), c.chosenMelds);
        // In these hands at least one plain strategy already reaches the least deadwood, so the
        // set choices need no widening.
        EXPECT_FALSE(r.intelligentWidened);
    }
}

TEST(MeldSearch, HumanHandPrefersTheRememberedMelds) {
    const auto cards = Hand("4H 5H 6H 7H 2C 7S 7D 9D QS KS");
    // Previously the single run 4H..7H.
    Arrangement previousRun;
    // The numbers are positions in cards, here 4H 5H 6H 7H.
    previousRun.Add({0, 1, 2, 3}, TypeOfSequence::Run);
    const SequencedCardIds previous = RememberSequencedCardIds(cards, previousRun);

    const Arrangement valueFirst = TryStrategy_ValueFirst(cards);
    const Arrangement exhaustive = TryStrategy_Intelligent(cards, false);
    // Both arrangements leave 31 points and keep all four remembered cards in melds, so neither
    // figure separates them. The order score does: value-first puts the Sevens ahead of the run
    // and gets 1, the exhaustive result opens with 4H 5H 6H and gets 3.
    EXPECT_EQ(CalculatePreservationScore(cards, valueFirst, previous), 4);
    EXPECT_EQ(CalculatePreservationScore(cards, exhaustive, previous), 4);
    EXPECT_EQ(CalculateOrderPreservationScore(cards, valueFirst, previous), 1);
    EXPECT_EQ(CalculateOrderPreservationScore(cards, exhaustive, previous), 3);

    const MeldSearchResult human = FindBestSequences(cards, false, previous);
    EXPECT_EQ(human.strategy, MeldStrategy::Intelligent);
    EXPECT_EQ(Describe(cards, human.chosen), "4H 5H 6H | 7H 7S 7D");
    // The computer never looks at remembered melds.
    EXPECT_EQ(FindBestSequences(cards, true, previous).strategy, MeldStrategy::ValueFirst);
}

// All three strategies miss the best split of a four-card group here: the exhaustive search offers
// only 7C 7D 7H and all four Sevens, while the least deadwood needs 7C 7D 7S with 5H 6H 7H.
TEST(MeldSearch, WidensTheSetChoicesOnlyWhenEveryStrategyMissesTheLeast) {
    const auto cards = Hand("7C 7D 7H 7S 8C 8D 8H 6H 5H KS");
    const int colorFirst = CalculateDeadwoodForStrategy(cards, TryStrategy_ColorFirst(cards));
    const int valueFirst = CalculateDeadwoodForStrategy(cards, TryStrategy_ValueFirst(cards));
    const int plain = CalculateDeadwoodForStrategy(cards, TryStrategy_Intelligent(cards, true));
    // The king alone stays loose: the hand totals 73 and the three melds take 21, 24 and 18.
    ASSERT_EQ(ReferenceLeastDeadwood(cards), 10);
    // Guards the premise of the test. If a plain strategy reached 10, the widened search would not
    // be exercised below.
    ASSERT_GT(std::min({colorFirst, valueFirst, plain}), 10);

    for (bool isBot : {true, false}) {
        const MeldSearchResult r = FindBestSequences(cards, isBot, {});
        EXPECT_TRUE(r.intelligentWidened);
        EXPECT_EQ(r.strategy, MeldStrategy::Intelligent);
        EXPECT_EQ(r.deadwood, 10);
        // The first least-deadwood arrangement the widened search meets.
        EXPECT_EQ(Describe(cards, r.chosen), "7C 7D 7S | 8C 8D 8H | 5H 6H 7H");
    }
}

// Least deadwood whatever the order of the cards; and wherever a plain strategy already reaches it,
// exactly the plain result.
TEST(MeldSearch, LeastDeadwoodAgainstBruteForceInRandomOrders) {
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced with the
    // same standard library.
    std::mt19937 rng(20240611);
    int widened = 0;
    for (int count : {10, 11})
        for (bool meldRich : {false, true})
            for (int round = 0; round < 400; ++round) {
                std::vector<PlainCard> cards = Deal(rng, count, meldRich);
                const bool isBot = round % 2 == 0;
                // Computed once before the reshuffles, since the least deadwood depends on which
                // cards are held and not on their order.
                const int least = ReferenceLeastDeadwood(cards);
                ASSERT_EQ(LeastDeadwood(cards).OfAll(), least) << Names(cards);
                // Three orders for each of the 1600 deals give 4800 searches, enough to expose a
                // result that depends on where a card lies.
                for (int order = 0; order < 3; ++order) {
                    std::shuffle(cards.begin(), cards.end(), rng);
                    SCOPED_TRACE(Names(cards));
                    const MeldSearchResult r = FindBestSequences(cards, isBot, {});
                    ASSERT_EQ(r.deadwood, least);
                    ASSERT_EQ(CalculateDeadwoodForStrategy(cards, r.chosen), least);
                    ExpectValidArrangement(cards, r.chosen);

                    const int a = CalculateDeadwoodForStrategy(cards, TryStrategy_ColorFirst(cards));
                    const int b = CalculateDeadwoodForStrategy(cards, TryStrategy_ValueFirst(cards));
                    const Arrangement plain = TryStrategy_Intelligent(cards, isBot);
                    const int c = CalculateDeadwoodForStrategy(cards, plain);
                    // When a plain strategy reaches the least, the choice must be that strategy's
                    // own arrangement, not merely one of equal deadwood. Otherwise it must match
                    // the exhaustive search with its third argument set to true.
                    if (std::min({a, b, c}) == least) {
                        ASSERT_FALSE(r.intelligentWidened);
                        EXPECT_EQ(r.intelligentDeadwood, c);
                        const Arrangement expected = r.strategy == MeldStrategy::ColorFirst ? TryStrategy_ColorFirst(cards)
                                                     : r.strategy == MeldStrategy::ValueFirst ? TryStrategy_ValueFirst(cards)
                                                                                               : plain;
                        EXPECT_TRUE(r.chosen == expected);
                    } else {
                        ++widened;
                        ASSERT_TRUE(r.intelligentWidened);
                        EXPECT_EQ(r.strategy, MeldStrategy::Intelligent);
                        EXPECT_TRUE(r.chosen == TryStrategy_Intelligent(cards, isBot, true));
                    }
                }
            }
    EXPECT_GT(widened, 0);  // the meld-rich deals do reach the mended path
}

TEST(MeldSearch, LeastDeadwoodWithoutOneCard) {
    const auto cards = Hand("3D 6C 3C 10H 3H AH 2H 4C 10C 10D 5C");
    LeastDeadwood least(cards);
    // The best split is 3C to 6C for 18, the Tens for 30 and AH 2H 3H for 6. That is 54 of 57
    // points, leaving 3D.
    EXPECT_EQ(least.OfAll(), 3);
    for (int p = 0; p < static_cast<int>(cards.size()); ++p) {
        // Removes one position at a time and solves the ten remaining cards from scratch, so
        // Without is compared with a full calculation.
        std::vector<PlainCard> rest = cards;
        rest.erase(rest.begin() + p);
        EXPECT_EQ(least.Without(p), ReferenceLeastDeadwood(rest)) << p;
    }
    // A position outside the hand removes nothing and gives the same value as OfAll.
    EXPECT_EQ(least.Without(99), 3);
    EXPECT_EQ(LeastDeadwood(std::vector<PlainCard>{}).OfAll(), 0);
}

// ---- Self-checks -------------------------------------------------------------------------------

TEST_F(QuietLog, ValidateSequencesReportsEachFault) {
    const auto cards = Hand("2C 3C 4C 9D");
    Arrangement twice;
    twice.Add({0, 1, 2}, TypeOfSequence::Run);
    // Position 2 is already in the run and position 3 appears twice here. The first message names
    // 4C, the repeat that is met first, followed by the number of melds and then their cards.
    twice.Add({2, 3, 3}, TypeOfSequence::Set);
    EXPECT_FALSE(ValidateSequences(twice, cards));
    ASSERT_GE(errors.size(), 4u);
    EXPECT_EQ(errors[0], "[排序错误] 检测到重复牌: Four♣");
    EXPECT_EQ(errors[1], "[排序错误] 当前序列数: 2");
    EXPECT_EQ(errors[2], "  序列1: Two♣, Three♣, Four♣");

    errors.clear();
    Arrangement foreign;
    // Position 7 lies beyond the four cards. This fault gives a single message, and only its
    // beginning is compared.
    foreign.Add({0, 1, 7}, TypeOfSequence::Run);
    EXPECT_FALSE(ValidateSequences(foreign, cards));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("[排序错误] 检测到不属于手牌的牌: ", 0), 0u);

    errors.clear();
    Arrangement fine;
    fine.Add({0, 1, 2}, TypeOfSequence::Run);
    EXPECT_TRUE(ValidateSequences(fine, cards));
    EXPECT_TRUE(errors.empty());
}

TEST_F(QuietLog, SoundSearchesWriteNoSelfCheckErrors) {
    std::mt19937 rng(7);
    // The subscription stays active through the searches, so an Error logged during one of the
    // fifty deals would be collected and fail the test.
    for (int i = 0; i < 50; ++i) FindBestSequences(Deal(rng, 11, true), false, {});
    EXPECT_TRUE(errors.empty());
}

// ---- Chain scan and quick scans ----------------------------------------------------------------

TEST(ChainScan, RunsAndSetsOfNeighbours) {
    // The scans look at neighbours, so the cards are given already sorted: by rank within a suit
    // for runs, by rank for sets. In the first row the chain 3H 4H 5H ends at the gap before 7H,
    // which stays in the list.
    struct Case {
        const char* sorted;
        bool runs;
        const char* melds;
        const char* left;
    };
    const Case cases[] = {
        {"3H 4H 5H 7H", true, "3H 4H 5H", "7H"},
        {"3H 4H 6H 7H", true, "", "3H 4H 6H 7H"},
        {"9C 9D 9H 9S", false, "9C 9D 9H 9S", ""},
        {"9C 9D 10C 10D 10H", false, "10C 10D 10H", "9C 9D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sorted);
        const auto cards = Hand(c.sorted);
        std::vector<uint8_t> list;
        // The list holds positions, not cards. A scan takes out the positions it melds, and what
        // remains is compared as left.
        for (std::size_t i = 0; i < cards.size(); ++i) list.push_back(static_cast<uint8_t>(i));
        Arrangement melds;
        if (c.runs)
            SearchForRunSequences(cards, list, melds);
        else
            SearchForSetSequences(cards, list, melds);
        EXPECT_EQ(Describe(cards, melds), c.melds);
        std::vector<PlainCard> left;
        for (uint8_t p : list) left.push_back(cards[p]);
        EXPECT_EQ(Names(left), c.left);
    }
}

TEST(ChainScan, CardsAlreadyMeldedLeaveTheChain) {
    const auto cards = Hand("7C 7D 7H 8H 9H");
    Arrangement melds;
    melds.Add({2, 3, 4}, TypeOfSequence::Run);  // 7H 8H 9H already a meld
    // Position 2, the 7H, is offered again although the run owns it. The scan passes over it but
    // does not remove it, so the list keeps its three entries.
    std::vector<uint8_t> list{0, 1, 2};
    SearchForSetSequences(cards, list, melds);
    EXPECT_EQ(melds.size(), 1);  // 7C 7D alone are too few
    EXPECT_EQ(list.size(), 3u);
}

TEST(QuickScans, ReplaceTheMeldsAndCountTheRest) {
    const auto cards = Hand("5H 6H 7C 7D 7H 7S 8C 9C KD QS");
    const QuickScanResult colour = FindSequencesByColorFirst(cards);
    EXPECT_EQ(Describe(cards, colour.melds), "7C 8C 9C | 5H 6H 7H");
    // Each quick scan follows one priority and is not exhaustive: this one strands 7D, 7S, KD and
    // QS for 34, the value scan strands six cards for 48, while 31 is possible for the same hand.
    EXPECT_EQ(colour.deadwood, 34);
    const QuickScanResult value = FindSequencesByValueFirst(cards);
    EXPECT_EQ(Describe(cards, value.melds), "7C 7D 7H 7S");
    EXPECT_EQ(value.deadwood, 48);
    // Later melds of a hand share the last colour.
    const auto many = Hand("AC 2C 3C 5D 6D 7D 9H 10H JH KS KC KD");
    const QuickScanResult four = FindSequencesByColorFirst(many);
    ASSERT_EQ(four.melds.size(), 4);
    const auto sequences = MakeSequences(many, four.melds);
    EXPECT_EQ(sequences[2].sequenceColor, Constants::sequenceColors[2]);
    EXPECT_EQ(sequences[3].sequenceColor, Constants::sequenceColors[2]);
}

TEST(MeldSearch, CanCardFormRun) {
    const auto cards = Hand("3H 5H 4H 9H KS");
    EXPECT_TRUE(CanCardFormRun(cards[0], cards));
    EXPECT_TRUE(CanCardFormRun(cards[1], cards));
    EXPECT_FALSE(CanCardFormRun(cards[3], cards));
    // 6H would extend 3H 4H 5H, so the refusal shows that the card itself must be among those
    // given.
    EXPECT_FALSE(CanCardFormRun(test::Card("6H"), cards));  // not in the list
    EXPECT_FALSE(CanCardFormRun(cards[4], cards));
}

// ---- Applying a result -------------------------------------------------------------------------

TEST(MeldSearch, MakeSequencesAndTheRelayOrder) {
    const auto cards = Hand("KD 9S 7H 8H 9H 4C 4D 4S 2C QS");
    Arrangement a;
    a.Add({2, 3, 4}, TypeOfSequence::Run);
    a.Add({5, 6, 7}, TypeOfSequence::Set);
    // Colours follow the order of the arrangement, so the run added first gets colour 0.
    const auto sequences = MakeSequences(cards, a);
    ASSERT_EQ(sequences.size(), 2u);
    EXPECT_EQ(sequences[0].sequenceType, TypeOfSequence::Run);
    EXPECT_EQ(sequences[1].sequenceType, TypeOfSequence::Set);
    EXPECT_EQ(sequences[0].sequenceColor, Constants::sequenceColors[0]);
    EXPECT_EQ(sequences[1].sequenceColor, Constants::sequenceColors[1]);

    struct Case {
        SortingMethod method;
        SequenceHorizontalPosition side;
        const char* order;
    };
    const Case cases[] = {
        {SortingMethod::Values, SequenceHorizontalPosition::Left, "4C 4D 4S 7H 8H 9H 2C 9S QS KD"},
        {SortingMethod::None, SequenceHorizontalPosition::Left, "4C 4D 4S 7H 8H 9H 2C 9S QS KD"},
        {SortingMethod::Colors, SequenceHorizontalPosition::Left, "4C 4D 4S 7H 8H 9H 2C KD 9S QS"},
        {SortingMethod::Values, SequenceHorizontalPosition::Right, "2C 9S QS KD 4C 4D 4S 7H 8H 9H"},
    };
    // The row puts the Fours before the heart run although the run was added first. None lays out
    // the loose cards as Values does, while Colors groups them by suit, which moves KD ahead of
    // 9S; the side only decides whether the melds or the loose cards come first.
    for (const Case& c : cases)
        EXPECT_EQ(Names(SortDeckBySequences(cards, sequences, c.method, c.side)), c.order);
}

}  // namespace
}  // namespace gin
