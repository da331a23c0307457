// The pattern hand generator: hands hold exactly the melds and near-melds their recipe names, the
// singles reach their minimum, the difficulty and row choices, and the remote weights.
#include <fstream>
#include <map>
#include <set>

#include "SteeringTestKit.h"

namespace steeringtest {
namespace {

using gin::BasicCardPattern;
using gin::CardKeySet;
using gin::GameInterferenceManager;
using gin::GenerationContext;

// Two cards that one more card could turn into a meld.
bool Related(const CardData& a, const CardData& b) {
    if (a.value == b.value) return true;
    return a.color == b.color && std::abs(static_cast<int>(a.value) - static_cast<int>(b.value)) <= 2;
}

// The groups of cards linked by that relation.
std::vector<CardList> Components(const CardList& hand) {
    std::vector<int> group(hand.size(), -1);
    std::vector<CardList> out;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (group[i] >= 0) continue;
        group[i] = static_cast<int>(out.size());
        out.push_back({hand[i]});
        for (std::size_t k = 0; k < out.back().size(); ++k)
            for (std::size_t j = 0; j < hand.size(); ++j)
                if (group[j] < 0 && Related(out.back()[k], hand[j])) {
                    group[j] = group[i];
                    out.back().push_back(hand[j]);
                }
    }
    return out;
}

// The shape a pattern leaves: one rank in several suits, a same-suit run, or rank r in two suits
// with r + 1 in the second.
bool PatternShape(CardList cards) {
    std::sort(cards.begin(), cards.end(), [](const CardData& a, const CardData& b) { return a.value < b.value; });
    const bool oneRank = std::all_of(cards.begin(), cards.end(), [&](const CardData& c) { return c.value == cards[0].value; });
    if (oneRank) return true;
    bool run = true;
    for (std::size_t i = 1; i < cards.size(); ++i)
        run &= cards[i].color == cards[0].color && static_cast<int>(cards[i].value) == static_cast<int>(cards[i - 1].value) + 1;
    if (run) return true;
    if (cards.size() != 3 || cards[0].value != cards[1].value) return false;
    const int r = static_cast<int>(cards[0].value);
    return static_cast<int>(cards[2].value) == r + 1 && (cards[2].color == cards[0].color || cards[2].color == cards[1].color);
}

int PatternsOf(const gin::TDGinRummyCardConfig& row) {
    int n = 0;
    for (const std::string* p : {&row.cardListA(), &row.cardListB(), &row.cardListC(), &row.cardListD()}) {
        auto pattern = gin::ParseBasicCardPattern(*p);
        n += pattern && *pattern != BasicCardPattern::None && *pattern != BasicCardPattern::Single;
    }
    return n;
}

class HandGeneratorTest : public SteeringTest {};

TEST_F(HandGeneratorTest, HandsHoldOnlyWhatTheirRowNames) {
    for (const char* table : {"GinRummyCardConfig", "GinRummyCardConfig_b"}) {
        std::ifstream in(std::string(GIN_SOURCE_DIR) + "/assets/config/" + table + ".txt", std::ios::binary);
        LoadCardConfigText(std::string(std::istreambuf_iterator<char>(in), {}));
        for (const auto& row : gin::TDGinRummyCardConfigTable::dataList()) {
            for (int i = 0; i < 25; ++i) {
                SCOPED_TRACE(std::string(table) + " row " + std::to_string(row->id()) + " #" + std::to_string(i));
                // The second hand of a round, next to a first one.
                CardKeySet used;
                const auto first = Executor().GenerateHandFromConfig(*row, used);
                ASSERT_TRUE(first);
                const auto hand = Executor().GenerateHandFromConfig(*row, used);
                ASSERT_TRUE(hand);
                ASSERT_EQ(hand->size(), 10u);
                for (const CardData& c : *hand) EXPECT_TRUE(std::find(first->begin(), first->end(), c) == first->end());
                int patterns = 0, singlePoints = 0;
                for (const CardList& group : Components(*hand)) {
                    if (group.size() == 1) {
                        singlePoints += std::min(static_cast<int>(group[0].value), 10);
                        continue;
                    }
                    ++patterns;
                    EXPECT_TRUE(PatternShape(group)) << group.size();
                }
                EXPECT_LE(patterns, PatternsOf(*row));
                if (row->count() > 0) {
                    EXPECT_GE(singlePoints, row->count());
                }
                EXPECT_EQ(used.size(), 20u);
            }
        }
    }
}

TEST_F(HandGeneratorTest, RowsOfSinglesOnly) {
    LoadCardConfigRows({"1 1 None None None None 10 10 0", "2 2 None None None None 0 10 5", "3 3 Pair None None None 0 10 0"});
    const auto rows = gin::TDGinRummyCardConfigTable::dataList();
    for (int i = 0; i < 20; ++i) {
        CardKeySet used;
        const auto singles = Executor().GenerateHandFromConfig(*rows[0], used);
        ASSERT_TRUE(singles);
        std::set<int> ranks;
        for (const CardData& c : *singles) ranks.insert(static_cast<int>(c.value));
        EXPECT_EQ(ranks.size(), 10u);
        EXPECT_EQ(Components(*singles).size(), 10u);
        // No singles but a minimum: every attempt fails, and the used cards stay as they were.
        CardKeySet none;
        EXPECT_FALSE(Executor().GenerateHandFromConfig(*rows[1], none));
        EXPECT_TRUE(none.empty());
        // No singles and no minimum: the pattern and top-up singles.
        CardKeySet pair;
        const auto hand = Executor().GenerateHandFromConfig(*rows[2], pair);
        ASSERT_TRUE(hand);
        EXPECT_EQ(hand->size(), 10u);
    }
}

TEST_F(HandGeneratorTest, PatternRanges) {
    int highestThreeRun = 0, highestPair = 0;
    bool halfPairReachesKing = false;
    std::set<int> kindRanks;
    for (int i = 0; i < 400; ++i) {
        GenerationContext context;
        for (const CardData& c : GameInterferenceManager::Generate3Sequence(context))
            highestThreeRun = std::max(highestThreeRun, static_cast<int>(c.value));
        GenerationContext pairContext;
        for (const CardData& c : GameInterferenceManager::GenerateSameSuitPair(pairContext))
            highestPair = std::max(highestPair, static_cast<int>(c.value));
        GenerationContext halfContext;
        const CardList half = GameInterferenceManager::GenerateHalfSameHalfPair(halfContext);
        ASSERT_EQ(half.size(), 3u);
        EXPECT_TRUE(PatternShape(half));
        halfPairReachesKing |= half[2].value == gin::CardValue::King;
        // Two sets of three in one hand take two ranks.
        GenerationContext kinds;
        const CardList a = GameInterferenceManager::Generate3OfKind(kinds), b = GameInterferenceManager::Generate3OfKind(kinds);
        ASSERT_EQ(a.size() + b.size(), 6u);
        EXPECT_NE(a[0].value, b[0].value);
        EXPECT_EQ(GameInterferenceManager::Generate4OfKind(kinds).size(), 4u);
    }
    EXPECT_EQ(highestThreeRun, 12);  // never J-Q-K
    EXPECT_EQ(highestPair, 12);      // never Q-K
    EXPECT_TRUE(halfPairReachesKing);

    // A pattern that finds no place gives nothing; unknown names and Single give none.
    GenerationContext full;
    for (int rank = 1; rank <= 13; ++rank) full.RecordCard(gin::CardColor::hearts, rank);
    EXPECT_TRUE(GameInterferenceManager::GeneratePair(full).empty());
    EXPECT_EQ(GameInterferenceManager::GenerateCardsByPatternType("Single", full), std::nullopt);
    EXPECT_EQ(GameInterferenceManager::GenerateCardsByPatternType("threeSequence", full), std::nullopt);
}

TEST_F(HandGeneratorTest, ContextTests) {
    GenerationContext c;
    c.RecordCard(gin::CardColor::spades, 5);
    c.RecordCard(gin::CardColor::spades, 6);
    c.RecordSequence(gin::CardColor::spades, 5, 2);
    c.RecordCard(gin::CardColor::spades, 6);  // already recorded: counted once
    EXPECT_FALSE(c.WouldMakeThreeOfKind(6));
    EXPECT_TRUE(c.HasAnyOfValue(6));
    EXPECT_TRUE(c.WouldConnectSequence(gin::CardColor::spades, 7, 2));   // touches
    EXPECT_TRUE(c.WouldConnectSequence(gin::CardColor::spades, 3, 2));   // 3-4 touches 5
    EXPECT_FALSE(c.WouldConnectSequence(gin::CardColor::spades, 1, 2));
    EXPECT_FALSE(c.WouldConnectSequence(gin::CardColor::hearts, 5, 2));
    EXPECT_TRUE(c.WouldFormSameSuitAdjacency(gin::CardColor::spades, 8, 2));
    EXPECT_FALSE(c.WouldFormSameSuitAdjacency(gin::CardColor::spades, 9, 2));
    EXPECT_TRUE(c.WouldFormSameSuitAdjacencyRange(gin::CardColor::spades, 8, 9, 2));
    EXPECT_FALSE(c.WouldFormSameSuitAdjacencyRange(gin::CardColor::spades, 9, 10, 2));
    // Cards of the used set it was made from only block their own reuse.
    CardKeySet used;
    used.Add(gin::CardKey(Card("H-9")));
    GenerationContext second(&used);
    EXPECT_TRUE(second.usedCards.Contains(Card("H-9")));
    EXPECT_FALSE(second.HasAnyOfValue(9));
    EXPECT_TRUE(GameInterferenceManager::WouldFormPairWithExistingSingles(Cards("H-9"), gin::CardColor::clubs, 9));
    EXPECT_TRUE(GameInterferenceManager::WouldFormPairWithExistingSingles(Cards("H-9"), gin::CardColor::hearts, 7));
    EXPECT_FALSE(GameInterferenceManager::WouldFormPairWithExistingSingles(Cards("H-9"), gin::CardColor::hearts, 6));
}

TEST_F(HandGeneratorTest, DifficultyAndRowChoice) {
    auto counts = [&](bool steered, bool shouldWin, bool forAI) {
        std::map<int, int> seen;
        for (int i = 0; i < 300; ++i) ++seen[Executor().SelectDifficulty(steered, shouldWin, forAI)];
        return seen;
    };
    auto keys = [](const std::map<int, int>& m) {
        std::set<int> k;
        for (const auto& [d, n] : m) k.insert(d);
        return k;
    };
    EXPECT_EQ(keys(counts(true, true, false)), (std::set<int>{3, 4}));
    EXPECT_EQ(keys(counts(true, true, true)), (std::set<int>{3, 4}));
    EXPECT_EQ(keys(counts(true, false, false)), (std::set<int>{4, 5, 6}));
    EXPECT_EQ(keys(counts(true, false, true)), (std::set<int>{4, 5}));
    EXPECT_EQ(keys(counts(false, true, false)), (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(keys(counts(false, false, true)), (std::set<int>{4, 5, 6}));

    // Remote weights: the user value's record first, then the round win-rate record, then built in.
    auto weights = [](int d1, int d2, int d6) {
        auto w = std::make_shared<gin::DifficultyWeights>();
        w->d_1 = d1, w->d_2 = d2, w->d_6 = d6;
        return w;
    };
    auto ab = std::make_shared<gin::ChannelRoundWinRateABConfig>();
    ab->cards = std::make_shared<gin::RandomRoundCardConfig>();
    ab->cards->p_w = weights(0, 100, 0);
    ab->cards->a_w = weights(0, 0, 0);
    SetRoundWinRateAB(ab);
    auto uv = std::make_shared<gin::ChannelUserValueGameConfig>();
    uv->hv = std::make_shared<gin::RateGameConfig>();  // no cards
    uv->lv = std::make_shared<gin::RateGameConfig>();
    uv->lv->cards = std::make_shared<gin::RandomRoundCardConfig>();
    uv->lv->cards->p_w = weights(5, 0, 5);
    SetUserValueConfig(uv);
    SetUserType(gin::UserValueType::High);
    EXPECT_EQ(keys(counts(false, true, false)), (std::set<int>{2}));
    EXPECT_EQ(keys(counts(false, true, true)), (std::set<int>{4, 5, 6}));  // all zero: built in
    EXPECT_EQ(keys(counts(true, true, false)), (std::set<int>{3, 4}));      // steered ignores them
    SetUserType(gin::UserValueType::Low);
    EXPECT_EQ(keys(counts(false, true, false)), (std::set<int>{1, 6}));
    {
        testsupport::LogCapture log;
        uv->lv->cards->p_w = weights(-5, 10, 0);
        EXPECT_EQ(keys(counts(false, true, false)), (std::set<int>{3, 4, 5, 6}));
        EXPECT_GT(log.count(engine::LogType::Warning), 0);
    }

    LoadCardConfigRows({"1 4 Pair None None None 8 0 0", "2 4 Pair None None None 8 0 0", "3 5 Pair None None None 8 5 0"});
    std::unordered_set<int> exclude{1};
    EXPECT_EQ(Executor().SelectConfigFromDifficulty(4, nullptr)->id(), 1);  // all weights 0: the first
    EXPECT_EQ(Executor().SelectConfigFromDifficulty(4, &exclude)->id(), 2);
    exclude.insert(2);
    EXPECT_EQ(Executor().SelectConfigFromDifficulty(4, &exclude), nullptr);
    EXPECT_EQ(Executor().SelectConfigFromDifficulty(6, nullptr), nullptr);
    CardKeySet used;
    EXPECT_TRUE(Executor().GenerateHandFromDifficultyWithRetry(5, &used, false));
    EXPECT_EQ(Executor().aiHandDifficultyId, 3);
    EXPECT_FALSE(Executor().GenerateHandFromDifficultyWithRetry(6, &used, true));
}

}  // namespace
}  // namespace steeringtest
